#include "db/cerrar_recordset.h"
#include "db/localidad_set.h"
#include "db/recibo_set.h"
#include "registros_prueba.h"

namespace {

using prueba::BaseRegistros;

// A town set that tells when it is destroyed.
class LocalidadesObservadas : public CLocalidadSet {
 public:
  LocalidadesObservadas(CDaoDatabase* db, bool* destruido) : CLocalidadSet(db), m_destruido(destruido) {}
  ~LocalidadesObservadas() override { *m_destruido = true; }

 private:
  bool* m_destruido;
};

TEST(CerrarYBorrarRecordset, CierraBorraYDevuelveNulo) {
  BaseRegistros base;
  EXPECT_EQ(CerrarYBorrarRecordset(static_cast<CDaoRecordset*>(nullptr)), nullptr);

  bool destruido = false;
  CDaoRecordset* rs = new LocalidadesObservadas(base.Db(), &destruido);
  ASSERT_TRUE(rs->IsOpen());
  rs = CerrarYBorrarRecordset(rs);
  EXPECT_EQ(rs, nullptr);
  EXPECT_TRUE(destruido);
  // The table is free again: a set left open would hold it.
  base.Ejecutar("DROP TABLE localidad");

  // A typed pointer takes the result back as it is.
  CReciboSet* recibos = new CReciboSet(base.Db(), "");
  recibos = CerrarYBorrarRecordset(recibos);
  EXPECT_EQ(recibos, nullptr);
}

TEST(CerrarYBorrarRecordset, UnConjuntoQueNuncaAbrioSeBorraSinMasAvisos) {
  bool destruido = false;
  CDaoRecordset* rs = nullptr;
  ESPERAR_MENSAJES(rs = new LocalidadesObservadas(nullptr, &destruido), prueba::MensajeExacto("No hay Base"));
  EXPECT_FALSE(rs->IsOpen());
  rs = CerrarYBorrarRecordset(rs);
  EXPECT_EQ(rs, nullptr);
  EXPECT_TRUE(destruido);
}

}  // namespace
