// The about box: the application's name and the terms-of-use notice, on dialog template 195.
// Modeless, with a message loop of its own on the thread of the command that shows it.
#pragma once

#include "VUZ/Misc/VUZ_Export.h"
#include "platform/win/win_dialogs.h"

namespace VUZ {

class VUZ_API CAboutDlg : public platform::win::Dialog {
public:
    static constexpr int kTemplate = 195;
    static constexpr int kText = 1002;

    // Creates, fills and shows the box, then serves the calling thread's messages until the box's
    // window is gone or a quit arrives (posted again for the outer loop). The caller releases
    // the object.
    void Run();
    // The fixed notice below the name, lines separated by "\r\n".
    static const char* GetNotice();

protected:
    void OnOK() override;
};

} // namespace VUZ
