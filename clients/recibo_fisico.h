#pragma once
// The paper receipt or invoice the client form prints at once for the client
// shown, without storing a receipt.
class CInmuebleSet;
class CPropietarioSet;
class CRecibo;
class COleDateTime;

// Fills the receipt from the client row, the issuer row and the date:
// tipoDocumento 1 a receipt, 2 an invoice. The receipt carries no number;
// its tax lines carry the tax names of the settings.
void RellenarReciboFisico(CRecibo& recibo, const CInmuebleSet& cliente,
                          const CPropietarioSet& emisor, const COleDateTime& fecha,
                          int tipoDocumento);
