#pragma once
// What the documents tests share: the file form answered with prepared
// paths, and the printer turned into a PDF file for the length of a test.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <vector>

#include "documents/formularios_editor.h"
#include "platform/impresion/trabajo_impresion.h"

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

// While it lives, jobs sent to the printer go to this PDF file.
class ImpresoraPdf {
 public:
  explicit ImpresoraPdf(const std::filesystem::path& pdf) { FijarImpresoraPdf(wxString::FromUTF8(pdf.string())); }
  ~ImpresoraPdf() { FijarImpresoraPdf(wxString()); }
  ImpresoraPdf(const ImpresoraPdf&) = delete;
  ImpresoraPdf& operator=(const ImpresoraPdf&) = delete;
};
