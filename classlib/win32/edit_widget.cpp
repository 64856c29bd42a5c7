// TbsSkinEdit: a single-line "Edit" limited to the control's MaxLength.
#include "edit_base.h"
#include "widgets.h"

namespace {

class EditWidget final : public EditBase {
 public:
  explicit EditWidget(TbsSkinEdit& edit) : EditBase(edit, ES_AUTOHSCROLL), edit_(edit) {
    // 0 lifts the system's default limit of 30000 characters.
    SendMessageW(Handle(), EM_LIMITTEXT, edit.MaxLength > 0 ? edit.MaxLength : 0, 0);
  }

 protected:
  void TextEdited(const std::string& text) override { edit_.UserEdit(text); }

 private:
  TbsSkinEdit& edit_;
};

}  // namespace

std::unique_ptr<ControlWidget> MakeEditWidget(TbsSkinEdit& edit) {
  return std::make_unique<EditWidget>(edit);
}
