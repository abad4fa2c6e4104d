// brindel: the billing program.
#include <wx/app.h>
#include <wx/frame.h>

namespace {

class AplicacionBrindel : public wxApp {
 public:
  bool OnInit() override {
    auto* marco = new wxFrame(nullptr, wxID_ANY, "brindel", wxDefaultPosition, wxSize(800, 600));
    marco->Show();
    return true;
  }
};

}  // namespace

wxIMPLEMENT_APP(AplicacionBrindel);
