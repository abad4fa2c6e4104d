#pragma once
// A bank file as a run writes it (the program's own writer, its temporary
// and its digest), for receipts of a test's database, and what the run
// notes of it: for the tests of what a pending record may settle.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bank/fichero_sepa.h"
#include "tests/bank_logica/sepa_prueba.h"

namespace prueba {

// A receipt of the file: its key and its amount as the database holds it.
struct ReciboRemesa {
  long ref;
  COleCurrency importe;
};

// What a run notes of the file it wrote.
struct FicheroRemesa {
  wxString idMensaje;
  std::vector<long> refs;
  std::vector<wxString> ibans;
  COleCurrency total;
  std::string resumen;
  long long largo = 0;
};

// Writes at `ruta` the direct-debit file of `recibos` (recurring debits,
// due `cobro`), as a run does; a test that cannot fails.
inline FicheroRemesa EscribirFicheroRemesa(const std::filesystem::path& ruta, const std::vector<ReciboRemesa>& recibos,
                                           const COleDateTime& cobro) {
  RecibosEnMemoria origen;
  for (const ReciboRemesa& r : recibos) {
    DatosReciboSepa d = Recibo(r.ref, "CLIENTE", 0);
    d.renta = r.importe;
    origen.recurrentes.push_back(d);
  }
  FicheroSepa fichero(Acreedor(), cobro - 10.0, cobro, origen);
  wxString error;
  FicheroRemesa f;
  EXPECT_TRUE(fichero.Comprobar(error)) << error.utf8_string();
  EXPECT_TRUE(fichero.Escribir(wxString::FromUTF8(ruta.string()), error)) << error.utf8_string();
  EXPECT_TRUE(fichero.PonerEnSuSitio(error)) << error.utf8_string();
  f.idMensaje = fichero.IdMensaje();
  f.refs = fichero.RefsIncluidos();
  f.ibans = fichero.IbanIncluidos();
  f.total = fichero.Total();
  f.resumen = fichero.Resumen();
  f.largo = fichero.Largo();
  return f;
}

}  // namespace prueba
