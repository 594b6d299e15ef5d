#include "dialogs/FState.h"

namespace vq {

int TFrmDlg::ShowMessageBox(const std::string& /*gbkText*/, int /*buttons*/) { return mrCancel; }

}  // namespace vq
