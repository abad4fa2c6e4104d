// Field exchange: the DFX_ calls that bind a typed set's members to its
// columns and move values between the members and the current row.
#include "platform/dao/dao_recordset.h"

#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <type_traits>

#include "platform/dao/dao_interno.h"

using namespace dao_interno;

wxString DaoNombreColumna::Texto() const {
  wxString s = m_wx ? *m_wx : m_ancho ? wxString(m_ancho) : wxString::FromUTF8(m_utf8 ? m_utf8 : "");
  return SinCorchetes(s);
}

namespace {

Estado* E(CDaoFieldExchange* pFX) { return static_cast<Estado*>(pFX->m_pInterno); }

// Common part of every DFX_ call: binds in the binding pass, and otherwise
// gives the set column of this member; false when there is nothing to do.
bool Paso(CDaoFieldExchange* pFX, const DaoNombreColumna& col, void* miembro, ClaseValor clase,
          int& columna) {
  Estado* e = E(pFX);
  const int campo = pFX->m_nCampo++;
  if (pFX->m_nOperacion == CDaoFieldExchange::Enlazar) {
    const wxString nombre = col.Texto();
    for (size_t i = 0; i < e->columnas.size(); ++i)
      if (e->columnas[i].CmpNoCase(nombre) == 0) {
        e->enlaces.push_back({static_cast<int>(i), miembro, clase});
        return false;
      }
    throw CDaoException(DAO_ERROR_ELEMENTO_NO_ENCONTRADO,
                        wxString::Format(L"No se encontró el elemento '%s' en esta colección.", nombre));
  }
  if (campo >= static_cast<int>(e->enlaces.size())) return false;
  columna = e->enlaces[campo].columna;
  return true;
}

const Celda* CeldaDe(Estado* e, int c) { return e->fuenteCeldas ? &(*e->fuenteCeldas)[c] : nullptr; }

bool Nulo(Estado* e, int c) {
  const Celda* k = CeldaDe(e, c);
  return k ? k->tipo == SQLITE_NULL : (*e->fuenteFila)[c].EsNulo();
}

COleVariant Valor(Estado* e, int c, ClaseValor clase) {
  const Celda* k = CeldaDe(e, c);
  return k ? VarianteDeCelda(*k, clase) : (*e->fuenteFila)[c];
}

std::int64_t Entero(Estado* e, int c) {
  const Celda* k = CeldaDe(e, c);
  if (k && k->tipo == SQLITE_INTEGER) return k->entero;
  return Valor(e, c, ClaseValor::Libre).ComoEntero64();
}

// The next place of the values noted by a reading exchange: the one this
// member had the last time, so that its room is used again.
COleVariant& SiguienteCaptura(Estado* e) {
  if (e->nCapturados == e->capturados.size()) e->capturados.emplace_back();
  return e->capturados[e->nCapturados++];
}

void Capturar(Estado* e, const wxString& v) { SiguienteCaptura(e).PonerTexto(v); }
template <class T>
void Capturar(Estado* e, const T& v) {
  SiguienteCaptura(e) = COleVariant(v);
}

// The steps every DFX_ call shares once its member is bound: `cargar(e, c)`
// fills the member from column c of the row being read, `vaciar()` gives it
// the value of a fresh row, and `captura()` is the member as noted for the
// check of which fields an edit changed and for the columns a new row
// writes.
template <class Cargar, class Vaciar, class Captura>
void Intercambio(CDaoFieldExchange* pFX, const DaoNombreColumna& col, void* miembro, ClaseValor clase,
                 Cargar cargar, Vaciar vaciar, Captura captura) {
  int c;
  if (!Paso(pFX, col, miembro, clase, c)) return;
  Estado* e = E(pFX);
  switch (pFX->m_nOperacion) {
    case CDaoFieldExchange::Cargar: cargar(e, c); break;
    case CDaoFieldExchange::Nulos:
    case CDaoFieldExchange::Nueva: vaciar(); break;
    case CDaoFieldExchange::Leer: Capturar(e, captura()); break;
    default: break;
  }
}

// The same for a number member, which a new row (AddNew) marks as not
// assigned with `sinAsignar`: until the caller gives it a value it is
// noted as NULL, and the new row leaves its column to the table (its
// default, or NULL). The counter member takes the key the engine gave the
// new row.
template <class T, class Cargar, class Captura>
void IntercambioNumero(CDaoFieldExchange* pFX, const DaoNombreColumna& col, T& v, ClaseValor clase, T nulo,
                       T sinAsignar, Cargar cargar, Captura captura) {
  int c;
  if (!Paso(pFX, col, &v, clase, c)) return;
  Estado* e = E(pFX);
  const auto marcado = [&] {
    if constexpr (std::is_floating_point_v<T>) return std::isnan(v);
    else return v == sinAsignar;
  };
  switch (pFX->m_nOperacion) {
    case CDaoFieldExchange::Cargar: cargar(e, c); break;
    case CDaoFieldExchange::Nulos: v = nulo; break;
    case CDaoFieldExchange::Nueva:
      if constexpr (std::is_integral_v<T>) {
        if (c == e->columnaContador) {
          // A 64-bit member takes the new key whole; a 32-bit one as far as it goes.
          if constexpr (sizeof(T) >= sizeof(std::int64_t)) v = static_cast<T>(e->contadorNuevo);
          else v = static_cast<T>(A32(e->contadorNuevo));
          break;
        }
      }
      v = sinAsignar;
      break;
    case CDaoFieldExchange::Leer:
      if (e->modo == dbEditAdd && marcado()) SiguienteCaptura(e) = COleVariant();
      else Capturar(e, captura());
      break;
    default: break;
  }
}

}  // namespace

void DFX_Text(CDaoFieldExchange* pFX, DaoNombreColumna col, wxString& v, int, unsigned) {
  Intercambio(
      pFX, col, &v, ClaseValor::Texto,
      [&](Estado* e, int c) {
        if (const Celda* k = CeldaDe(e, c); k && k->tipo == SQLITE_TEXT) v = wxString::FromUTF8(k->texto.data(), k->texto.size());
        else if (k && k->tipo == SQLITE_NULL) v.clear();
        else v = Valor(e, c, ClaseValor::Texto).ComoTexto();
      },
      [&] { v.clear(); }, [&]() -> const wxString& { return v; });
}

void DFX_Long(CDaoFieldExchange* pFX, DaoNombreColumna col, std::int32_t& v, unsigned) {
  IntercambioNumero<std::int32_t>(
      pFX, col, v, ClaseValor::Long, 0, kLongSinAsignar,
      [&](Estado* e, int c) { v = Nulo(e, c) ? 0 : A32(Entero(e, c)); }, [&] { return v; });
}

static_assert(sizeof(long) == 8, "a long member holds a 64-bit key");

// A `long` member holds 64 bits: keys past 32 bits are read and written whole.
void DFX_Long(CDaoFieldExchange* pFX, DaoNombreColumna col, long& v, unsigned) {
  IntercambioNumero<long>(
      pFX, col, v, ClaseValor::Long, 0, std::numeric_limits<long>::min(),
      [&](Estado* e, int c) { v = Nulo(e, c) ? 0 : static_cast<long>(Entero(e, c)); }, [&] { return v; });
}

void DFX_Bool(CDaoFieldExchange* pFX, DaoNombreColumna col, bool& v, unsigned) {
  Intercambio(
      pFX, col, &v, ClaseValor::Bool, [&](Estado* e, int c) { v = !Nulo(e, c) && Entero(e, c) != 0; },
      [&] { v = false; }, [&] { return v; });
}

void DFX_Bool(CDaoFieldExchange* pFX, DaoNombreColumna col, int& v, unsigned) {
  Intercambio(
      pFX, col, &v, ClaseValor::Bool,
      [&](Estado* e, int c) { v = (!Nulo(e, c) && Entero(e, c) != 0) ? 1 : 0; }, [&] { v = 0; },
      [&] { return v != 0; });
}

void DFX_Currency(CDaoFieldExchange* pFX, DaoNombreColumna col, COleCurrency& v, unsigned) {
  Intercambio(
      pFX, col, &v, ClaseValor::Moneda,
      [&](Estado* e, int c) {
        if (const Celda* k = CeldaDe(e, c); k && k->tipo == SQLITE_INTEGER) {
          v = COleCurrency::DesdeDiezmilesimas(k->entero);
        } else {
          v = Valor(e, c, ClaseValor::Moneda).ComoMoneda();
        }
      },
      [&] {
        v = COleCurrency();
        v.SetStatus(COleCurrency::null);
      },
      [&] { return v; });
}

void DFX_DateTime(CDaoFieldExchange* pFX, DaoNombreColumna col, COleDateTime& v, unsigned) {
  const auto vaciar = [&] {
    v = COleDateTime();
    v.SetStatus(COleDateTime::null);
  };
  Intercambio(
      pFX, col, &v, ClaseValor::Fecha,
      [&](Estado* e, int c) {
        if (Nulo(e, c)) {
          vaciar();
        } else if (const Celda* k = CeldaDe(e, c)) {
          v = COleDateTime();
          if (k->tipo != SQLITE_TEXT || !v.LeerIso(wxString::FromUTF8(k->texto.data(), k->texto.size())))
            v.SetStatus(COleDateTime::invalid);
        } else {
          v = (*e->fuenteFila)[c].ComoFecha();
        }
      },
      vaciar, [&] { return v; });
}

void DFX_Double(CDaoFieldExchange* pFX, DaoNombreColumna col, double& v, unsigned) {
  IntercambioNumero<double>(
      pFX, col, v, ClaseValor::Doble, 0.0, std::numeric_limits<double>::quiet_NaN(),
      [&](Estado* e, int c) {
        if (Nulo(e, c)) v = 0.0;
        else if (const Celda* k = CeldaDe(e, c); k && k->tipo == SQLITE_FLOAT) v = k->real;
        else v = Valor(e, c, ClaseValor::Doble).ComoDouble();
      },
      [&] { return v; });
}

void CDaoRecordset::Intercambiar(int operacion) {
  if (operacion == CDaoFieldExchange::Leer) m_e->nCapturados = 0;
  CDaoFieldExchange fx(static_cast<CDaoFieldExchange::Operacion>(operacion), m_e.get());
  DoFieldExchange(&fx);
  if (operacion == CDaoFieldExchange::Leer) m_e->capturados.resize(m_e->nCapturados);
}
