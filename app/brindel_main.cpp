// brindel: the billing program.
#include "app/merovan_app.h"

wxIMPLEMENT_APP(CMerovanApp);
