# One static library per folder: every .cpp of the folder except the
# programs' entry files (*_main.cpp). A folder with no sources yet is an
# interface library so that the build stands while it fills.
function(brindel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# The sources of a folder and its subfolders, less those under the
# subfolders named after SIN.
function(brindel_fuentes salida carpeta)
  cmake_parse_arguments(ARG "" "" "SIN" ${ARGN})
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${carpeta}/*.cpp)
  list(FILTER fuentes EXCLUDE REGEX "_main\\.cpp$")
  foreach(sub ${ARG_SIN})
    list(FILTER fuentes EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${carpeta}/${sub}/")
  endforeach()
  set(${salida} ${fuentes} PARENT_SCOPE)
endfunction()

# A library of the given sources, linking the libraries after DEPENDE.
function(brindel_library_de name)
  cmake_parse_arguments(ARG "" "" "FUENTES;DEPENDE" ${ARGN})
  if(ARG_FUENTES)
    add_library(${name} STATIC ${ARG_FUENTES})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PUBLIC BRINDEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(ARG_DEPENDE)
      target_link_libraries(${name} PUBLIC ${ARG_DEPENDE})
    endif()
    brindel_warnings(${name})
  else()
    # No links to other folder libraries here: an empty folder between two
    # grouped libraries would make the link group depend on itself, and the
    # programs link every folder library anyway.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
  endif()
endfunction()

# The library of a folder, named after it, linking the libraries given after
# its name.
function(brindel_library name)
  brindel_fuentes(fuentes ${name})
  brindel_library_de(${name} FUENTES ${fuentes} DEPENDE ${ARGN})
endfunction()

# Links every library into a program or test. The subsystem folders above
# db/ call one another both ways, so they go in one group that the linker
# scans again until nothing is left unresolved; the layers below follow in
# their order (dialogos, platform_gui, db, common, platform), each scanned
# once, so that a call from a lower layer to a higher one does not link.
function(brindel_link_all target)
  set(grupo)
  foreach(lib ${BRINDEL_SUBSISTEMAS})
    get_target_property(tipo ${lib} TYPE)
    if(tipo STREQUAL "STATIC_LIBRARY")
      list(APPEND grupo ${lib})
    else()
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
  if(grupo)
    string(REPLACE ";" "," lista "${grupo}")
    target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${lista}>")
  endif()
  target_link_libraries(${target} PRIVATE ${BRINDEL_CAPAS})
endfunction()

# Adds outside libraries to a folder library, whichever kind it is yet.
function(brindel_link name)
  get_target_property(tipo ${name} TYPE)
  if(tipo STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(${name} PUBLIC ${ARGN})
  endif()
endfunction()

# Links a layer below the subsystems (platform, platform_gui, common, db,
# dialogos) on its own, whole, with only the layers under it: a call from it
# to a higher layer leaves a symbol undefined and stops the build, even where
# no program happens to pull that call in.
function(brindel_comprobar_capa capa)
  set(vacio ${CMAKE_BINARY_DIR}/generado/capa_vacia.cpp)
  if(NOT EXISTS ${vacio})
    file(WRITE ${vacio} "// Nothing: the layer's library is linked whole around it.\n")
  endif()
  add_library(capa_${capa} SHARED ${vacio})
  target_link_libraries(capa_${capa} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${capa}>")
  target_link_options(capa_${capa} PRIVATE -Wl,--no-undefined)
  set_target_properties(capa_${capa} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/capas)
endfunction()
