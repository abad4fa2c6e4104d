#pragma once
// A large database file like the ones the program lives with after years of
// use: clients across two issuers, with Spanish names, towns and valid bank
// accounts, written through the program's own record sets, and a year of
// monthly runs made by the program's own billing run. Used by the generator
// program and by the benchmarks that work on such a file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/string.h>

#include "billing/facturacion_mensual.h"
#include "clients/cliente_registro.h"
#include "common/bic.h"
#include "common/identificadores.h"
#include "db/esquema.h"
#include "db/inmueble_set.h"
#include "db/propietario_set.h"
#include "db/transaccion.h"
#include "platform/dao/dao.h"

namespace grande {

struct Opciones {
  int clientes = 100000;
  int anio = 2025;
  int meses = 12;  // runs from January of `anio`
};

// A small deterministic generator, so that two files made with the same
// options hold the same rows.
class Azar {
 public:
  explicit Azar(unsigned long long semilla) : m_estado(semilla) {}
  unsigned Siguiente() {
    m_estado = m_estado * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<unsigned>(m_estado >> 33);
  }
  int Hasta(int n) { return static_cast<int>(Siguiente() % static_cast<unsigned>(n)); }
  template <class T, size_t N>
  const T& Uno(const T (&lista)[N]) {
    return lista[Hasta(static_cast<int>(N))];
  }

 private:
  unsigned long long m_estado;
};

inline const wchar_t* const kNombres[] = {
    L"JOSÉ",   L"MARÍA",  L"ÁNGEL",    L"LUCÍA",   L"JESÚS",   L"INÉS",     L"RAMÓN",  L"BEGOÑA",
    L"ANTONIO", L"CARMEN", L"FRANCISCO", L"ISABEL", L"MANUEL", L"DOLORES",  L"JOAQUÍN", L"MONTSERRAT",
    L"IÑAKI",  L"AINHOA", L"NURIA",    L"SERGIO",  L"ÁLVARO",  L"ROCÍO",    L"TOMÁS",  L"VERÓNICA"};
inline const wchar_t* const kApellidos[] = {
    L"GARCÍA",  L"MARTÍNEZ", L"LÓPEZ",     L"SÁNCHEZ", L"PÉREZ",  L"GÓMEZ",   L"MUÑOZ",  L"NÚÑEZ",
    L"PEÑA",    L"IBÁÑEZ",   L"FERNÁNDEZ", L"RODRÍGUEZ", L"DÍAZ", L"HERNÁNDEZ", L"ÁLVAREZ", L"JIMÉNEZ",
    L"CASTAÑO", L"ORDÓÑEZ",  L"MARÍN",     L"RUIZ",    L"SÁEZ",   L"BLÁZQUEZ", L"ECHEVERRÍA", L"GÜELL"};
inline const wchar_t* const kEmpresas[] = {L"CONSTRUCCIONES", L"TALLERES", L"PANADERÍA", L"FERRETERÍA",
                                           L"ASESORÍA",       L"CAFETERÍA", L"LIBRERÍA", L"CLÍNICA"};
inline const wchar_t* const kCalles[] = {L"MAYOR",       L"REAL",        L"DEL SOL",  L"DE LA IGLESIA",
                                         L"ESPAÑA",      L"CONSTITUCIÓN", L"ALCALÁ",  L"SAN ROQUE",
                                         L"CERVANTES",   L"GOYA",        L"PEÑALARA", L"LOS ÁLAMOS"};
struct Pueblo {
  const wchar_t* nombre;
  const char* cp;
};
inline const Pueblo kPueblos[] = {{L"MADRID", "28001"},   {L"MÓSTOLES", "28931"}, {L"ALCORCÓN", "28921"},
                                  {L"LEGANÉS", "28911"},  {L"GETAFE", "28901"},   {L"ÁVILA", "05001"},
                                  {L"CÁCERES", "10001"},  {L"LOGROÑO", "26001"},  {L"MÁLAGA", "29001"},
                                  {L"CÓRDOBA", "14001"},  {L"A CORUÑA", "15001"}, {L"SEGOVIA", "40001"}};
// Banks of the register with a BIC, and one code the register does not
// hold (its clients have no BIC to find).
inline const char* const kBancos[] = {"2100", "0049", "0182", "0081", "2038", "0128", "9999"};
inline const char* const kConceptos[] = {"Cuota mensual", "Servicios", "Mantenimiento", "Alquiler"};

inline wxString W(const wchar_t* t) { return wxString(t); }

// An account of the bank with valid control digits.
inline void Cuenta(Azar& azar, const char* banco, wxString& sucursal, wxString& dc, wxString& ccc) {
  sucursal = wxString::Format("%04d", azar.Hasta(10000));
  ccc = wxString::Format("%05d%05d", azar.Hasta(100000), azar.Hasta(100000));
  dc = CalcularDigitosControlCuenta(banco, sucursal, ccc);
}

inline void Emisores(CDaoDatabase* db, Azar& azar) {
  const struct {
    const wchar_t* nombre;
    const char* cif;
    const char* banco;
    long numero;
  } emisores[] = {{L"ASOCIACIÓN CULTURAL PEÑAFIEL", "G28123453", "2100", 0},
                  {L"GESTIÓN INMOBILIARIA NÚÑEZ, S.L.", "B86123452", "0049", 5000}};
  CPropietarioSet p(db);
  for (const auto& e : emisores) {
    p.NuevoRegistro();
    p.m_nombre = W(e.nombre);
    p.m_via = "CALLE";
    p.m_direccion = W(L"ALCALÁ 12");
    p.m_cp = "28014";
    p.m_localidad = "MADRID";
    p.m_documento_tipo = "CIF";
    p.m_documento_numero = e.cif;
    p.m_banco = e.banco;
    Cuenta(azar, e.banco, p.m_sucursal, p.m_dc, p.m_ccc);
    p.m_iban = CalcularPrefijoIBAN(p.m_banco, p.m_sucursal, p.m_dc, p.m_ccc);
    p.m_bic = BuscarBIC(p.m_banco);
    p.m_numero_recibo = e.numero;
    p.m_sufijo = 0;
    p.m_bempresa = CalcularBempresa(p.m_documento_numero);
    p.Update();
  }
  p.Close();
}

inline void Clientes(CDaoDatabase* db, Azar& azar, int cuantos) {
  const wxString emisores[] = {W(L"ASOCIACIÓN CULTURAL PEÑAFIEL"), W(L"GESTIÓN INMOBILIARIA NÚÑEZ, S.L.")};
  CInmuebleSet c(db, wxString());
  for (int i = 0; i < cuantos; ++i) {
    c.NuevoRegistro();
    const bool empresa = azar.Hasta(10) == 0;
    const int emisor = azar.Hasta(3) == 0 ? 1 : 0;
    c.m_codref = wxString::Format("%c%06d", emisor ? 'G' : 'A', i + 1);
    if (empresa) {
      c.m_nom_arrendatario = wxString::Format(L"%ls %ls, S.L.", azar.Uno(kEmpresas), azar.Uno(kApellidos));
      c.m_doc_arrendatario_tipo = "CIF";
      c.m_doc_arrendatario_num = wxString::Format("B%08d", azar.Hasta(100000000));
    } else {
      c.m_nom_arrendatario =
          wxString::Format(L"%ls %ls %ls", azar.Uno(kApellidos), azar.Uno(kApellidos), azar.Uno(kNombres));
      const int numero = azar.Hasta(100000000);
      c.m_doc_arrendatario_tipo = "NIF";
      c.m_doc_arrendatario_num = wxString::Format("%08d", numero) + CalcularLetraNIF(numero);
    }
    c.m_nom_cliente = c.m_nom_arrendatario;
    c.m_tipoPersona = CalcularTipoPersona(c.m_doc_arrendatario_tipo, c.m_doc_arrendatario_num);
    const Pueblo& pueblo = azar.Uno(kPueblos);
    c.m_direccion = wxString::Format(L"%ls %d", azar.Uno(kCalles), 1 + azar.Hasta(120));
    c.m_piso = wxString::Format(L"%dº %c", 1 + azar.Hasta(8), static_cast<wchar_t>(L'A' + azar.Hasta(4)));
    c.m_localidad = W(pueblo.nombre);
    c.m_cp = pueblo.cp;
    c.m_arrendador = emisores[emisor];
    c.m_ref_arrendador = emisor + 1;
    c.m_concepto = azar.Uno(kConceptos);
    // Between 15,00 and 215,00, with cents.
    c.m_renta = COleCurrency::DesdeDiezmilesimas(150000LL + azar.Hasta(20000) * 100LL);
    c.m_iva = empresa ? COleCurrency::DesdeDiezmilesimas(c.m_renta.m_cur * 21 / 100) : COleCurrency(0, 0);
    c.m_irpf = empresa && azar.Hasta(4) == 0 ? COleCurrency::DesdeDiezmilesimas(-c.m_renta.m_cur * 19 / 100)
                                             : COleCurrency(0, 0);
    const char* banco = azar.Hasta(20) == 0 ? "" : azar.Uno(kBancos);
    c.m_is_recibo_banco = *banco != 0;
    c.m_is_recibo_fisico = !c.m_is_recibo_banco || azar.Hasta(10) == 0;
    c.m_is_recibo_numerar = azar.Hasta(10) != 0;
    if (*banco) {
      c.m_banco = banco;
      Cuenta(azar, banco, c.m_sucursal, c.m_dc, c.m_ccc);
      c.m_iban = CalcularPrefijoIBAN(c.m_banco, c.m_sucursal, c.m_dc, c.m_ccc);
      c.m_bic = BuscarBIC(c.m_banco);
      c.m_fecha_FirmaSEPA = COleDateTime(2009, 10, 31, 0, 0, 0);
    }
    c.m_iSPrimero = false;
    // Most pay every month; one in four every quarter.
    if (azar.Hasta(4) == 0) {
      bool* meses[] = {&c.m_is_fac_1, &c.m_is_fac_2, &c.m_is_fac_3, &c.m_is_fac_4,
                       &c.m_is_fac_5, &c.m_is_fac_6, &c.m_is_fac_7, &c.m_is_fac_8,
                       &c.m_is_fac_9, &c.m_is_fac_10, &c.m_is_fac_11, &c.m_is_fac_12};
      for (int m = 0; m < 12; ++m) *meses[m] = m % 3 == 0;
    }
    c.Update();
  }
  c.Close();
}

// Writes the file at `ruta` (replacing one there). Says what it did on
// standard error; false when a step failed.
inline bool Generar(const std::string& ruta, const Opciones& o) {
  std::filesystem::remove(ruta);
  std::filesystem::remove(ruta + "-journal");
  CDaoDatabase db;
  try {
    db.Create(wxString::FromUTF8(ruta));
    {
      // What the making met goes to standard error, as it would be shown.
      ErroresBase errores;
      CrearTablas(&db, errores);
      MostrarErroresBase(errores);
    }
    Azar azar(20240501);
    Transaccion transaccion(&db);
    Emisores(&db, azar);
    Clientes(&db, azar, o.clientes);
    transaccion.Confirmar();
    std::fprintf(stderr, "%d clientes\n", o.clientes);
    for (int m = 0; m < o.meses; ++m) {
      const COleDateTime fecha(o.anio + m / 12, 1 + m % 12, 1, 0, 0, 0);
      const ResultadoFacturacion r =
          GenerarFacturacionMensual(&db, fecha, wxString::Format("MES %d", 1 + m % 12), fecha, m == 0);
      if (r.estado != ResultadoFacturacion::Creada) {
        std::fprintf(stderr, "facturacion %d/%d: %s\n", fecha.GetMonth(), fecha.GetYear(),
                     r.mensaje.utf8_string().c_str());
        return false;
      }
      std::fprintf(stderr, "facturacion %02d/%d: %ld recibos\n", fecha.GetMonth(), fecha.GetYear(), r.recibos);
    }
    db.Close();
    return true;
  } catch (const CDaoException& e) {
    std::fprintf(stderr, "error: %s\n", e.GetDescription().utf8_string().c_str());
    return false;
  }
}

// The files a benchmark measures: copies in `carpeta` of those named in
// `dados`, which are never written themselves (the windows and jobs fill
// their work tables, a monthly run adds receipts), or, with none named,
// files of `clientes` clients and a year of runs made there. Says what it
// does on standard error; empty when a file could not be made.
inline std::vector<std::string> FicherosDeTrabajo(const std::string& carpeta, const std::vector<std::string>& dados,
                                                  const std::vector<int>& clientes) {
  std::vector<std::string> ficheros;
  for (const std::string& dado : dados) {
    const std::string copia = carpeta + "/copia" + std::to_string(ficheros.size() + 1) + "_" +
                              std::filesystem::path(dado).filename().string();
    std::fprintf(stderr, "copiando %s ...\n", dado.c_str());
    std::filesystem::copy_file(dado, copia, std::filesystem::copy_options::overwrite_existing);
    ficheros.push_back(copia);
  }
  if (!dados.empty()) return ficheros;
  for (int n : clientes) {
    Opciones o;
    o.clientes = n;
    const std::string ruta = carpeta + "/c" + std::to_string(n) + ".lmb";
    std::fprintf(stderr, "generando %s ...\n", ruta.c_str());
    wxInitializer base;
    if (!Generar(ruta, o)) return {};
    ficheros.push_back(ruta);
  }
  return ficheros;
}

// The clients of the file.
inline long Clientes(const std::string& fichero) {
  wxInitializer base;
  CDaoDatabase db;
  db.Open(wxString::FromUTF8(fichero));
  CDaoRecordset rs(&db);
  rs.Open(dbOpenSnapshot, "SELECT count(*) FROM inmueble");
  return rs.GetFieldValue(0).ComoLong();
}

// The large file a benchmark works on: the one BRINDEL_FICHERO_GRANDE names
// when it exists, else one made now at that path or, without it, in
// `carpeta`.
inline std::string FicheroParaMedir(const std::string& carpeta) {
  const char* dado = std::getenv("BRINDEL_FICHERO_GRANDE");
  if (dado && std::filesystem::exists(dado)) return std::string(dado);
  const std::string r = dado && *dado ? std::string(dado) : carpeta + "/grande.lmb";
  std::fprintf(stderr, "generando %s ...\n", r.c_str());
  if (!Generar(r, Opciones())) std::exit(1);
  return r;
}

}  // namespace grande
