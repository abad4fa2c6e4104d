# Compiles a data file of the repository into a folder library as a byte
# array, so that the program needs no file beside it at run time:
#   brindel_incrustar(bank data/pain.008.001.02.xsd kEsquemaSepa)
# gives `extern const unsigned char kEsquemaSepa[]` and
# `extern const std::size_t kEsquemaSepaTamano`. The file is read when the
# build is configured; a change to it configures again.
function(brindel_incrustar biblioteca fichero simbolo)
  set(origen ${CMAKE_SOURCE_DIR}/${fichero})
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${origen})
  file(READ ${origen} hex HEX)
  string(LENGTH "${hex}" largo)
  math(EXPR tamano "${largo} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  set(salida ${CMAKE_BINARY_DIR}/incrustado/${simbolo}.cpp)
  file(CONFIGURE OUTPUT ${salida} CONTENT
"// Generated from ${fichero} when the build was configured. Do not edit.
#include <cstddef>
extern const unsigned char ${simbolo}[] = {${bytes}};
extern const std::size_t ${simbolo}Tamano = ${tamano};
" @ONLY)
  target_sources(${biblioteca} PRIVATE ${salida})
endfunction()
