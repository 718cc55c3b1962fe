#include "link_anchors.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "link_geometry.h"
#include "pane_record.h"
#include "vert_link.h"

namespace {

// Pulls the ends of a line that reaches beyond kFarPixel in along the line
// itself (a parametric clip to the square of that size), so that both fit
// the 32 bits of the link's stepping and the part near the view keeps its
// true slope; holding each end on its own would bend it. A line that passes
// wholly outside the square becomes its start held there, far from any view.
void HoldNear(const int64_t (&end)[4], LinkPath *path) {
    const double bound = kFarPixel;
    double x0 = double(end[0]), y0 = double(end[1]);
    double dx = double(end[2]) - x0, dy = double(end[3]) - y0;
    double enter = 0, leave = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + bound, bound - x0, y0 + bound, bound - y0};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) enter = 2; // parallel to that side and outside it
            continue;
        }
        double t = q[k] / p[k];
        if (p[k] < 0) enter = std::max(enter, t);
        else leave = std::min(leave, t);
    }
    if (enter >= leave) {
        path->x0 = path->x1 = Clamp(end[0], -kFarPixel, kFarPixel);
        path->y0 = path->y1 = Clamp(end[1], -kFarPixel, kFarPixel);
        return;
    }
    auto at = [&](double base, double step, double t) {
        return Clamp(std::llround(base + step * t), -kFarPixel, kFarPixel);
    };
    path->x0 = at(x0, dx, enter);
    path->y0 = at(y0, dy, enter);
    path->x1 = at(x0, dx, leave);
    path->y1 = at(y0, dy, leave);
}

} // namespace

void SetLinkAnchors(const Pane *pane, const Link *link, LinkPath *path) {
    const PaneStyle &s = pane->style;
    const Vert *from = link->source, *to = link->target;
    const int64_t end[4] = {
        CellPixel(from->level, pane->hPos, s.cellWidth) + pane->linkOutX,
        CellPixel(from->row, pane->vPos, s.cellHeight) + pane->linkOutY,
        CellPixel(to->level, pane->hPos, s.cellWidth) + pane->linkInX,
        CellPixel(to->row, pane->vPos, s.cellHeight) + pane->linkInY,
    };
    bool inside = std::all_of(std::begin(end), std::end(end),
                            [](int64_t c) { return c >= -kFarPixel && c <= kFarPixel; });
    if (!inside) return HoldNear(end, path);
    path->x0 = int32_t(end[0]);
    path->y0 = int32_t(end[1]);
    path->x1 = int32_t(end[2]);
    path->y1 = int32_t(end[3]);
}

bool LinkMissesCells(const Link *link, const CellRange &cells) {
    const Vert *from = link->source, *to = link->target;
    auto both = [](int32_t a, int32_t b, auto outside) { return outside(a) && outside(b); };
    return both(from->level, to->level, [&](int32_t l) { return l < cells.firstLevel; }) ||
           both(from->level, to->level, [&](int32_t l) { return l >= cells.endLevel; }) ||
           both(from->row, to->row, [&](int32_t r) { return r < cells.firstRow; }) ||
           both(from->row, to->row, [&](int32_t r) { return r >= cells.endRow; });
}
