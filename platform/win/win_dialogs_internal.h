// What the pieces of the dialog stand-in share: the model of a list view, made by a dialog for
// each "SysListView32" control of its template and read and written by ListCtrl. Its rows and
// columns are guarded by the control lock (detail::ControlLock). Private to platform/win.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/win_dialogs.h"
#include "platform/win/win_internal.h"

namespace platform::win::detail {

struct ListModel : detail::ControlModel {
    struct Column {
        std::string heading;
        int format = 0;
        int width = 0;
    };
    struct Row {
        std::vector<std::string> texts;
        uintptr_t data = 0;
        bool selected = false;
        int image = -1;
    };
    std::vector<Column> columns;
    std::vector<Row> rows;
    int redraws = 0;
    ImageList* smallImages = nullptr;
};

} // namespace platform::win::detail
