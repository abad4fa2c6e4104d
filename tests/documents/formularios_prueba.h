#pragma once
// What the documents tests share: the file form answered with prepared
// paths.
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "documents/formularios_editor.h"

// Answers the file form with prepared paths ("" is a cancelled form), in
// order; every answer must be used.
class FormularioFichero {
 public:
  FormularioFichero() {
    FijarPedirFicheroRtf([this](bool abrir) {
      pedidos.push_back(abrir);
      if (respuestas.empty()) {
        ADD_FAILURE() << "formulario de fichero inesperado";
        return wxString();
      }
      const wxString r = respuestas.front();
      respuestas.pop_front();
      return r;
    });
  }
  ~FormularioFichero() {
    FijarPedirFicheroRtf(nullptr);
    EXPECT_TRUE(respuestas.empty()) << "formulario de fichero no pedido";
  }
  std::deque<wxString> respuestas;
  std::vector<bool> pedidos;  // true: "Abrir"
};
