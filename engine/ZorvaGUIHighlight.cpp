// The highlight: moving across a page's widgets with keys instead of the pointer.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "engine/ZorvaGUI.h"

namespace {

struct TCentre {
    int X;
    int Y;
};

TCentre CentreOf(const TZorvaGUIComponent& w) { return TCentre{w.X + w.Width / 2, w.Y + w.Height / 2}; }

// Whether two widgets share a row (their heights overlap) or, for Up and
// Down, a column (their widths overlap).
bool InLine(const TZorvaGUIComponent& a, const TZorvaGUIComponent& b, TGUIDirection direction) {
    if (direction == TGUIDirection::Left || direction == TGUIDirection::Right)
        return a.Y < b.Y + b.Height && b.Y < a.Y + a.Height;
    return a.X < b.X + b.Width && b.X < a.X + a.Width;
}

// How far `to` lies from `from` going in `direction`, or -1 when it does not
// lie that way. A widget in line (the same row going sideways, the same column
// going up or down) comes before any other; among the rest one off to the side
// counts three times its sideways distance. Left and Right keep to the row
// (nothing further to the side than ahead); Up and Down reach the next row
// above or below wherever it lies.
long long StepCost(const TZorvaGUIComponent& from, const TZorvaGUIComponent& to, TGUIDirection direction) {
    const TCentre a = CentreOf(from);
    const TCentre b = CentreOf(to);
    const long long dx = b.X - a.X;
    const long long dy = b.Y - a.Y;
    long long ahead = 0;
    long long aside = 0;
    switch (direction) {
    case TGUIDirection::Left:
        ahead = -dx;
        aside = dy;
        break;
    case TGUIDirection::Right:
        ahead = dx;
        aside = dy;
        break;
    case TGUIDirection::Up:
        ahead = -dy;
        aside = dx;
        break;
    case TGUIDirection::Down:
        ahead = dy;
        aside = dx;
        break;
    }
    const bool sideways = direction == TGUIDirection::Left || direction == TGUIDirection::Right;
    if (ahead <= 0 || (sideways && std::llabs(aside) > ahead)) return -1;
    constexpr long long kOutOfLine = 1'000'000;
    return ahead + 3 * std::llabs(aside) + (InLine(from, to, direction) ? 0 : kOutOfLine);
}

// Reading order: rows from the top (a row is widgets whose tops lie within
// half a widget of each other), left to right within a row.
bool ReadsBefore(const TZorvaGUIComponent* a, const TZorvaGUIComponent* b) {
    const int rowTolerance = std::max(1, std::min(a->Height, b->Height) / 2);
    if (std::abs(a->Y - b->Y) > rowTolerance) return a->Y < b->Y;
    return a->X < b->X;
}

}  // namespace

TZorvaGUIComponent* TZorvaGUI::Highlighted() const { return HighlightID > 0 ? ComponentByID(HighlightID) : nullptr; }

void TZorvaGUI::Highlight(TZorvaGUIComponent* component) { HighlightID = component != nullptr ? component->ID : 0; }

TZorvaGUIList* TZorvaGUI::HighlightPage() const {
    if (const TZorvaGUIComponent* current = Highlighted()) return current->GUIList;
    for (auto it = lists_.rbegin(); it != lists_.rend(); ++it)
        if ((*it)->Enabled && (*it)->Visible && !Reachable(*it).empty()) return *it;
    return nullptr;
}

std::vector<TZorvaGUIComponent*> TZorvaGUI::Reachable(const TZorvaGUIList* page) const {
    std::vector<TZorvaGUIComponent*> reachable;
    if (page == nullptr || !page->Enabled || !page->Visible) return reachable;
    for (TZorvaGUIComponent* w : page->Components())
        if (w->Visible && w->Enabled && w->TakesFocus()) reachable.push_back(w);
    return reachable;
}

bool TZorvaGUI::MoveHighlight(TGUIDirection direction) {
    const std::vector<TZorvaGUIComponent*> reachable = Reachable(HighlightPage());
    if (reachable.empty()) return false;
    const TZorvaGUIComponent* current = Highlighted();
    if (current == nullptr) {
        Highlight(reachable.front());
        return true;
    }
    TZorvaGUIComponent* best = nullptr;
    long long bestCost = std::numeric_limits<long long>::max();
    for (TZorvaGUIComponent* w : reachable) {
        if (w == current) continue;
        const long long cost = StepCost(*current, *w, direction);
        if (cost >= 0 && cost < bestCost) {
            best = w;
            bestCost = cost;
        }
    }
    if (best == nullptr) return false;
    Highlight(best);
    return true;
}

bool TZorvaGUI::CycleHighlight(bool backwards) {
    std::vector<TZorvaGUIComponent*> order = Reachable(HighlightPage());
    if (order.empty()) return false;
    std::stable_sort(order.begin(), order.end(), ReadsBefore);
    const auto at = std::find(order.begin(), order.end(), Highlighted());
    if (at == order.end()) {
        Highlight(backwards ? order.back() : order.front());
        return true;
    }
    const size_t index = static_cast<size_t>(at - order.begin());
    const size_t count = order.size();
    Highlight(order[backwards ? (index + count - 1) % count : (index + 1) % count]);
    return true;
}

bool TZorvaGUI::ClickHighlighted() {
    TZorvaGUIComponent* w = Highlighted();
    if (w == nullptr || !w->Visible || !w->Enabled || w->GUIList == nullptr || !w->GUIList->Enabled) return false;
    w->Click();
    return true;
}
