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
    # An empty folder still passes on what it links, so that the libraries
    # above it reach the ones below.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    if(ARG_DEPENDE)
      target_link_libraries(${name} INTERFACE ${ARG_DEPENDE})
    endif()
  endif()
endfunction()

# The library of a folder, named after it, linking the libraries given after
# its name. The sources that brindel_logica gave to <name>_logica stay out.
function(brindel_library name)
  brindel_fuentes(fuentes ${name})
  get_property(logica GLOBAL PROPERTY brindel_logica_${name})
  if(logica)
    list(REMOVE_ITEM fuentes ${logica})
  endif()
  brindel_library_de(${name} FUENTES ${fuentes} DEPENDE ${ARGN})
endfunction()

# The window-free part of a subsystem: the sources of its folder listed after
# FUENTES become the library <name>_logica, which links wxBase and the
# libraries after DEPENDE only (the layers without display and the logic
# libraries of the subsystems under it), so that its tests run without a
# display. A source goes in the list when neither it nor any header it
# reaches, directly or not, is a window, a toolkit GUI header or a header of
# platform_gui or dialogos; brindel_comprobar_capa then links the library
# alone against wxBase, so that a call to the toolkit stops the build. The
# subsystem's own library keeps the rest of the folder and links this one.
# The list is written out rather than derived from file names: whether a
# file needs a window shows in what it includes, not in its name.
function(brindel_logica name)
  cmake_parse_arguments(ARG "" "" "FUENTES;DEPENDE" ${ARGN})
  list(TRANSFORM ARG_FUENTES PREPEND ${CMAKE_SOURCE_DIR}/${name}/)
  foreach(fuente ${ARG_FUENTES})
    if(NOT EXISTS ${fuente})
      message(FATAL_ERROR "brindel_logica(${name}): ${fuente} does not exist")
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY brindel_logica_${name} ${ARG_FUENTES})
  brindel_library_de(${name}_logica FUENTES ${ARG_FUENTES}
    DEPENDE ${ARG_DEPENDE} ${BRINDEL_WX_BASE})
endfunction()

# Links every library into a program or test: the subsystems
# (BRINDEL_SUBSISTEMAS), then their window-free parts (BRINDEL_LOGICAS), then
# the layers (BRINDEL_CAPAS), each list highest first; no logic library calls
# a subsystem's window part, so all of those come before all of these. Each library has declared the ones under it, so the linker meets
# each once, after everything that calls it, and never goes back; a call from
# a lower library to a higher one is refused by brindel_comprobar_capa below.
function(brindel_link_all target)
  target_link_libraries(${target} PRIVATE ${BRINDEL_SUBSISTEMAS} ${BRINDEL_LOGICAS} ${BRINDEL_CAPAS})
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

# Links a folder library (a layer or a subsystem) on its own, whole, as a
# shared object with only the libraries it declared, all of them under it: a
# call from it to a higher library leaves a symbol undefined and stops the
# build, even where no program happens to pull that call in. The objects
# (build/capas/libcapa_<name>.so) serve only this check.
function(brindel_comprobar_capa capa)
  get_target_property(tipo ${capa} TYPE)
  if(NOT tipo STREQUAL "STATIC_LIBRARY")
    return()  # an empty folder has nothing to check
  endif()
  set(vacio ${CMAKE_BINARY_DIR}/generado/capa_vacia.cpp)
  if(NOT EXISTS ${vacio})
    file(WRITE ${vacio} "// Nothing: the layer's library is linked whole around it.\n")
  endif()
  add_library(capa_${capa} SHARED ${vacio})
  target_link_libraries(capa_${capa} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${capa}>")
  target_link_options(capa_${capa} PRIVATE -Wl,--no-undefined)
  set_target_properties(capa_${capa} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/capas)
endfunction()
