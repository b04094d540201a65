// List views and image lists of the dialog stand-in: ListCtrl reads and writes the list model of
// its window (columns, rows with their texts, data, selection and images) under the control lock,
// and ImageList cuts its images from the bitmaps a program registered. The test hooks that click a
// list and end a row's label edit send the parent what a user's click would.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/win/win_dialogs_internal.h"
#include "platform/win/win_test.h"

namespace platform::win {

using detail::ListModel;

namespace {

// Pixels are stored row by row. RegisterBitmap lets in only width * height of them, and
// ImageList::Add relies on that when it computes indexes.
struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Shared by the whole process and never destroyed; use it only under the control lock, as
// RegisterBitmap and FindBitmap do.
std::map<uintptr_t, Bitmap>& Bitmaps()
{
    static auto* bitmaps = new std::map<uintptr_t, Bitmap>;
    return *bitmaps;
}

using Guard = std::lock_guard<std::recursive_mutex>;

// The row of a list model, null when out of range. Under the control lock.
ListModel::Row* RowAt(const std::shared_ptr<ListModel>& m, int item)
{
    // A null model counts as a missing row, so callers need one check. The pointer leads into the
    // rows vector: it is good only under the lock and until a row is inserted or erased.
    if (!m || item < 0 || static_cast<std::size_t>(item) >= m->rows.size())
        return nullptr;
    return &m->rows[static_cast<std::size_t>(item)];
}

} // namespace

int ListCtrl::InsertColumn(int column, const char* heading, int format, int width)
{
    // The pattern of every method here: the model is null when the window has no list model, and
    // the shared pointer keeps it alive if the window dies meanwhile. It is declared before the
    // guard, so the lock is released before the last reference can go.
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || column < 0)
        return -1;
    // A position past the end appends: with 2 columns, asking for 10 inserts at 2 and returns 2.
    const std::size_t at = std::min(static_cast<std::size_t>(column), m->columns.size());
    m->columns.insert(m->columns.begin() + static_cast<std::ptrdiff_t>(at),
                      ListModel::Column{heading ? heading : "", format, width});
    // Rows hold only as many texts as were set, so only rows reaching this column shift. Inserting
    // at 1 turns {"a","c"} into {"a","","c"}, while {"a"} stays as it is and GetItemText reads the
    // missing text as empty.
    for (auto& r : m->rows)
        if (r.texts.size() > at)
            r.texts.insert(r.texts.begin() + static_cast<std::ptrdiff_t>(at), std::string());
    return static_cast<int>(at);
}

int ListCtrl::GetColumnCount() const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? static_cast<int>(m->columns.size()) : 0;
}

std::string ListCtrl::GetColumnHeading(int column) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    // An unknown column and a column without a heading both give an empty string.
    if (!m || column < 0 || static_cast<std::size_t>(column) >= m->columns.size())
        return "";
    return m->columns[static_cast<std::size_t>(column)].heading;
}

int ListCtrl::GetColumnWidth(int column) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || column < 0 || static_cast<std::size_t>(column) >= m->columns.size())
        return 0;
    return m->columns[static_cast<std::size_t>(column)].width;
}

int ListCtrl::InsertItem(int item, const char* text)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || item < 0)
        return -1;
    // Clamped like a column, so a large index appends. Rows from this place on move down by one,
    // and indexes a caller kept for them are out of date.
    const std::size_t at = std::min(static_cast<std::size_t>(item), m->rows.size());
    ListModel::Row r;
    // A new row has its first text from the start, empty when null is passed; the other texts
    // appear as SetItemText writes them.
    r.texts.push_back(text ? text : "");
    m->rows.insert(m->rows.begin() + static_cast<std::ptrdiff_t>(at), std::move(r));
    return static_cast<int>(at);
}

bool ListCtrl::SetItemText(int item, int subItem, const char* text)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    ListModel::Row* row = RowAt(m, item);
    // The limit of 255 bounds how far the resize below can grow a row. The index is not compared
    // with the column count, so texts may be set before their columns exist.
    if (row == nullptr || subItem < 0 || subItem > 255)
        return false;
    auto& texts = row->texts;
    // Gaps are filled with empty strings: writing "x" to sub-item 2 of {"a"} gives {"a","","x"}.
    if (texts.size() <= static_cast<std::size_t>(subItem))
        texts.resize(static_cast<std::size_t>(subItem) + 1);
    texts[static_cast<std::size_t>(subItem)] = text ? text : "";
    return true;
}

std::string ListCtrl::GetItemText(int item, int subItem) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    const ListModel::Row* row = RowAt(m, item);
    if (row == nullptr || subItem < 0)
        return "";
    const auto& texts = row->texts;
    return static_cast<std::size_t>(subItem) < texts.size() ? texts[static_cast<std::size_t>(subItem)] : "";
}

bool ListCtrl::SetItemData(int item, uintptr_t data)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    ListModel::Row* row = RowAt(m, item);
    if (row != nullptr)
        row->data = data;
    return row != nullptr;
}

uintptr_t ListCtrl::GetItemData(int item) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    const ListModel::Row* row = RowAt(m, item);
    // 0 stands for a missing row as well as for a row whose data is 0.
    return row ? row->data : 0;
}

ImageList* ListCtrl::SetImageList(ImageList* images, int kind)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m || kind != LVSIL_SMALL)
        return nullptr;
    // The model keeps just the pointer and does not own the list, which must stay alive while the
    // control refers to it. The previous list goes back to the caller; for another kind nothing is
    // stored.
    return std::exchange(m->smallImages, images);
}

ImageList* ListCtrl::GetImageList(int kind) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m && kind == LVSIL_SMALL ? m->smallImages : nullptr;
}

bool ListCtrl::SetItemImage(int item, int image)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    // The image index is stored unchecked, whether or not an image list is set or has that many
    // images.
    ListModel::Row* row = RowAt(m, item);
    if (row != nullptr)
        row->image = image;
    return row != nullptr;
}

int ListCtrl::GetItemImage(int item) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    const ListModel::Row* row = RowAt(m, item);
    return row ? row->image : -1;
}

void RegisterBitmap(uintptr_t id, int width, int height, std::vector<uint32_t> pixels)
{
    // A mismatch is dropped silently and an earlier bitmap of the same id stays. The casts come
    // before the product, so it is not computed in int.
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return;
    Guard g(detail::ControlLock());
    // Registering an id again replaces its bitmap; image lists already cut from the old one keep
    // their own copies.
    Bitmaps()[id] = Bitmap{width, height, std::move(pixels)};
}

// Writes the outputs, which must not be null, only on success. The pixels are copied under the
// lock, so the caller can work on them without it.
bool FindBitmap(uintptr_t id, int* width, int* height, std::vector<uint32_t>* pixels)
{
    Guard g(detail::ControlLock());
    auto it = Bitmaps().find(id);
    if (it == Bitmaps().end())
        return false;
    *width = it->second.width;
    *height = it->second.height;
    *pixels = it->second.pixels;
    return true;
}

bool ImageList::Create(int cx, int cy, uint32_t flags, int, int)
{
    if (cx <= 0 || cy <= 0)
        return false;
    m_cx = cx;
    m_cy = cy;
    m_flags = flags;
    // Images cut at the old size are dropped. A refused size returns earlier and leaves the list
    // untouched.
    m_images.clear();
    return true;
}

int ImageList::Add(uintptr_t bitmapId)
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // A list without a valid size, an unknown bitmap or one smaller than a single image adds
    // nothing.
    if (m_cx <= 0 || !FindBitmap(bitmapId, &width, &height, &pixels) || width < m_cx || height < m_cy)
        return -1;
    const int first = GetImageCount();
    // Cuts from left to right and leaves out an incomplete strip at the right edge: width 50 with
    // images 16 wide gives three, at 0, 16 and 32. Rows below m_cy are ignored.
    for (int left = 0; left + m_cx <= width; left += m_cx) {
        std::vector<uint32_t> image;
        image.reserve(static_cast<std::size_t>(m_cx) * static_cast<std::size_t>(m_cy));
        for (int y = 0; y < m_cy; ++y)
            for (int x = 0; x < m_cx; ++x)
                image.push_back(pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                       static_cast<std::size_t>(left + x)]);
        m_images.push_back(std::move(image));
    }
    // The index of the first new image; the others follow it in order.
    return first;
}

std::vector<uint32_t> ImageList::Pixels(int image) const
{
    if (image < 0 || image >= GetImageCount())
        return {};
    return m_images[static_cast<std::size_t>(image)];
}

bool ListCtrl::DeleteItem(int item)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (RowAt(m, item) == nullptr)
        return false;
    // The check above makes this iterator valid. Later rows move up by one, so a caller deleting
    // several should go from the last to the first.
    m->rows.erase(m->rows.begin() + item);
    return true;
}

bool ListCtrl::DeleteAllItems()
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return false;
    // Only the rows go; the columns and the image list stay.
    m->rows.clear();
    return true;
}

int ListCtrl::GetItemCount() const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? static_cast<int>(m->rows.size()) : 0;
}

bool ListCtrl::SetItemSelected(int item, bool selected)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    // Leaves the other rows' selection alone, so several rows can be selected; ClickList does its
    // own clearing.
    ListModel::Row* row = RowAt(m, item);
    if (row != nullptr)
        row->selected = selected;
    return row != nullptr;
}

bool ListCtrl::IsItemSelected(int item) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    const ListModel::Row* row = RowAt(m, item);
    return row != nullptr && row->selected;
}

int ListCtrl::GetSelectedCount() const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return 0;
    return static_cast<int>(std::count_if(m->rows.begin(), m->rows.end(), [](const auto& r) { return r.selected; }));
}

// Pass -1 to start and then each result to go on. With rows 1 and 4 selected, -1 gives 1, 1 gives
// 4 and 4 gives -1. Values below -1 also start at row 0.
int ListCtrl::GetNextSelectedItem(int after) const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return -1;
    for (std::size_t i = static_cast<std::size_t>(std::max(after + 1, 0)); i < m->rows.size(); ++i)
        if (m->rows[i].selected)
            return static_cast<int>(i);
    return -1;
}

bool ListCtrl::RedrawItems(int first, int last)
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    if (!m)
        return false;
    // Only a count is kept: rows 2 to 4 add 3, and a reversed range adds nothing yet still
    // succeeds. The range is not compared with the rows present.
    if (last >= first)
        m->redraws += last - first + 1;
    return true;
}

int ListCtrl::RedrawCount() const
{
    auto m = detail::ModelAs<ListModel>(m_hWnd);
    Guard g(detail::ControlLock());
    return m ? m->redraws : 0;
}

// The namespace is needed because the method's own name hides the free function.
bool ListCtrl::UpdateWindow() { return win::UpdateWindow(m_hWnd); }

} // namespace platform::win

namespace platform::test {

using namespace platform::win;

bool ClickList(HWND list, int item, bool doubleClick, bool addToSelection)
{
    ListCtrl l(list);
    HWND parent = GetParent(list);
    // Item -1 is a click beside the rows: it is let through, clears the selection unless adding,
    // and still notifies the parent. Bad input is turned away before anything changes.
    if (parent == nullptr || item < -1 || item >= l.GetItemCount())
        return false;
    if (!addToSelection)
        for (int i = 0; i < l.GetItemCount(); ++i)
            l.SetItemSelected(i, false);
    // Selected before the notification goes out, so the parent's handler already sees the new
    // selection.
    if (item >= 0)
        l.SetItemSelected(item, true);
    NMITEMACTIVATE n;
    n.hdr = NMHDR{list, static_cast<uintptr_t>(GetDlgCtrlID(list)), doubleClick ? NM_DBLCLK : NM_CLICK};
    n.iItem = item;
    // SendMessageA returns only after the parent has handled it, so the structure can live on the
    // stack.
    SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(list)), reinterpret_cast<LPARAM>(&n));
    return true;
}

// Leaves the list's text unchanged and returns the parent's answer; null text tells the parent
// that the edit was cancelled. 0 also comes back when there is no parent.
intptr_t EndLabelEdit(HWND list, int item, const char* text)
{
    HWND parent = GetParent(list);
    if (parent == nullptr)
        return 0;
    NMLVDISPINFOA n;
    n.hdr = NMHDR{list, static_cast<uintptr_t>(GetDlgCtrlID(list)), LVN_ENDLABELEDITA};
    n.item.iItem = item;
    n.item.pszText = text;
    // Counts the terminator: "abc" gives 4, null gives 0.
    n.item.cchTextMax = text ? static_cast<int>(std::strlen(text)) + 1 : 0;
    return SendMessageA(parent, WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID(list)), reinterpret_cast<LPARAM>(&n));
}

} // namespace platform::test
