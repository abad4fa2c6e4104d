# One static library per folder: every .cpp of the folder except the
# programs' entry files (*_main.cpp). A folder with no sources yet is an
# interface library so that the build stands while it fills.
function(brindel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

function(brindel_library name)
  file(GLOB_RECURSE fuentes CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${name}/*.cpp)
  list(FILTER fuentes EXCLUDE REGEX "_main\\.cpp$")
  if(fuentes)
    add_library(${name} STATIC ${fuentes})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_compile_definitions(${name} PUBLIC BRINDEL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    if(ARGN)
      target_link_libraries(${name} PUBLIC ${ARGN})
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

# Links every subsystem library into a program or test, in one group that
# the linker scans again until nothing is left unresolved.
function(brindel_link_all target)
  set(grupo)
  foreach(lib ${BRINDEL_SUBSISTEMAS})
    get_target_property(tipo ${lib} TYPE)
    if(tipo STREQUAL "STATIC_LIBRARY")
      list(APPEND grupo ${lib})
    endif()
  endforeach()
  string(REPLACE ";" "," lista "${grupo}")
  target_link_libraries(${target} PRIVATE "$<LINK_GROUP:RESCAN,${lista}>")
  foreach(lib ${BRINDEL_SUBSISTEMAS})
    get_target_property(tipo ${lib} TYPE)
    if(NOT tipo STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${target} PRIVATE ${lib})
    endif()
  endforeach()
  target_link_libraries(${target} PRIVATE platform)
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
