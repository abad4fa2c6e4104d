// utilidad: finishes a program update by putting the downloaded program in place.
#include <wx/app.h>

namespace {

class AplicacionUtilidad : public wxApp {
 public:
  bool OnInit() override { return false; }
};

}  // namespace

wxIMPLEMENT_APP(AplicacionUtilidad);
