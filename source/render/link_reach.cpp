/*
 * Builds, caches and answers queries on a per-level index of the vertices that have outgoing
 * links, so that the painter visits only links that can meet a range of cells. Build walks every
 * level's ring twice: once to count such vertices, once to fill a single block holding the header,
 * level entries, vertex pointers, block maxima and rows. Summarise derives each level's reach,
 * climb and fall from those links. LinkReachOf builds the index lazily into the graph's
 * paint-index slot, and NextReachingLevel and ReachingVerts only read it.
 */
#include "link_reach.h"

#include <algorithm>
#include <cstddef>

#include "block_memory.h"
#include "graph_indexes.h"
#include "vert.h"

namespace {

// Rounds up to a multiple of 8 so that each array carved from the one block starts 8-aligned, as
// the int64_t fields of LinkReachLevel need; 13 becomes 16, and 16 stays 16.
size_t RoundUp(size_t bytes) { return (bytes + 7) & ~size_t(7); }

// The level must lie in [ringBase, ringEnd). The 64-bit subtraction keeps the offset from
// overflowing at extreme levels.
Ring *RingOfLevel(const Graph *graph, int32_t level) {
    return &graph->levelRings[int64_t(level) - graph->ringBase];
}

// The level's summary from its vertices' links; the rows are already stored.
void Summarise(const LinkReach *reach, LinkReachLevel *entry, int32_t level) {
    // Starting from the level itself, reachLevel is never below it. ordered stays 1 until the
    // first pair of rows that descends.
    entry->reachLevel = level;
    entry->ordered = 1;
    for (uint32_t i = entry->first; i < entry->first + entry->count; ++i) {
        const Vert *v = reach->verts[i];
        if (i > entry->first && reach->rows[i] < reach->rows[i - 1])
            entry->ordered = 0;
        for (const Link *l = v->outFirst; l; l = l->outNext) {
            const Vert *t = l->target;
            entry->reachLevel = std::max({entry->reachLevel, v->level, t->level});
            // A link from row 5 to row 2 gives a drop of -3, so climb becomes at least 3 and fall
            // is left as it was.
            int64_t drop = int64_t(t->row) - v->row;
            entry->fall = std::max(entry->fall, drop);
            entry->climb = std::max(entry->climb, -drop);
        }
    }
}

LinkReach *Build(const Graph *graph) {
    // With no rings or an empty level span there is no index, and the caller walks every level
    // instead.
    if (!graph->levelRings || graph->ringEnd <= graph->ringBase)
        return nullptr;
    const int32_t levelCount = int32_t(int64_t(graph->ringEnd) - graph->ringBase);
    const int32_t blockCount = (levelCount + kReachBlock - 1) / kReachBlock;
    size_t vertCount = 0;
    // The first pass only counts vertices with outgoing links, so that the single allocation can
    // be sized exactly.
    for (int32_t i = 0; i < levelCount; ++i) {
        Ring *ring = RingOfLevel(graph, graph->ringBase + i);
        for (Ring *r = ring->next; r != ring; r = r->next)
            vertCount += VertOfLevel(r)->outFirst != nullptr;
    }
    // One allocation holds every array, so freeing the block frees the whole index. The last array
    // needs no rounding because nothing follows it.
    const size_t levelsAt = RoundUp(sizeof(LinkReach));
    const size_t vertsAt = levelsAt + RoundUp(size_t(levelCount) * sizeof(LinkReachLevel));
    const size_t blocksAt = vertsAt + RoundUp(vertCount * sizeof(Vert *));
    const size_t rowsAt = blocksAt + RoundUp(size_t(blockCount) * sizeof(int32_t));
    const size_t bytes = rowsAt + vertCount * sizeof(int32_t);
    auto *base = static_cast<char *>(BlockAlloc(bytes));
    if (!base)
        return nullptr;
    auto *reach = reinterpret_cast<LinkReach *>(base);
    reach->levelFirst = graph->ringBase;
    reach->levelCount = levelCount;
    reach->levels = reinterpret_cast<LinkReachLevel *>(base + levelsAt);
    reach->verts = reinterpret_cast<Vert **>(base + vertsAt);
    reach->blockReach = reinterpret_cast<int32_t *>(base + blocksAt);
    reach->rows = reinterpret_cast<int32_t *>(base + rowsAt);
    uint32_t n = 0;
    // This pass walks the rings in the same order as the counting pass, so n ends at vertCount and
    // rows follow ring order.
    for (int32_t i = 0; i < levelCount; ++i) {
        const int32_t level = graph->ringBase + i;
        LinkReachLevel *entry = &reach->levels[i];
        entry->first = n;
        Ring *ring = RingOfLevel(graph, level);
        for (Ring *r = ring->next; r != ring; r = r->next) {
            Vert *v = VertOfLevel(r);
            if (!v->outFirst)
                continue;
            reach->verts[n] = v;
            reach->rows[n++] = v->row;
        }
        entry->count = n - entry->first;
        Summarise(reach, entry, level);
        // The first level of each group of kReachBlock starts the group's value and later levels
        // raise it; with 64, levels 0 to 63 fill blockReach[0] and level 64 restarts
        // blockReach[1].
        int32_t &block = reach->blockReach[i / kReachBlock];
        block = i % kReachBlock == 0 ? entry->reachLevel : std::max(block, entry->reachLevel);
    }
    return reach;
}

} // namespace

const LinkReach *LinkReachOf(Graph *graph) {
    // The model keeps the block and frees it whenever the layout or the
    // links change.
    void *&block = IndexesOf(graph)->paintIndex;
    // When Build fails the slot stays null, so the next paint tries again.
    if (!block)
        block = Build(graph);
    return static_cast<const LinkReach *>(block);
}

int32_t NextReachingLevel(const LinkReach *reach, int32_t level, int32_t end, int32_t firstLevel) {
    // A level at or past firstLevel needs no reach test; its links are not both left of the cells.
    if (level >= firstLevel)
        return level;
    // Only levels before firstLevel are tested. If none qualifies, the scan ends at min(end,
    // firstLevel) and the caller continues from there.
    const int64_t last = std::min<int64_t>(end, firstLevel);
    int64_t i = std::max<int64_t>(int64_t(level) - reach->levelFirst, 0);
    // Levels outside the index have no ring, hence no links to draw.
    const int64_t stop = std::min<int64_t>(last - reach->levelFirst, reach->levelCount);
    while (i < stop) {
        // A whole group is skipped only from its first level; from i = 64, with blockReach[1]
        // below firstLevel, the scan jumps to 128. A start in mid-group steps one level at a time
        // up to the next boundary.
        if (i % kReachBlock == 0 && reach->blockReach[i / kReachBlock] < firstLevel) {
            i += kReachBlock;
            continue;
        }
        if (reach->levels[i].reachLevel >= firstLevel && reach->levels[i].count > 0)
            return int32_t(reach->levelFirst + i);
        ++i;
    }
    // With no level found, the bound is returned, never less than the starting level.
    return int32_t(std::max<int64_t>(last, level));
}

void ReachingVerts(const LinkReach *reach, int32_t level, int32_t firstRow, int32_t endRow,
                   uint32_t *begin, uint32_t *end) {
    *begin = *end = 0;
    const int64_t i = int64_t(level) - reach->levelFirst;
    if (i < 0 || i >= reach->levelCount)
        return;
    const LinkReachLevel &entry = reach->levels[i];
    *begin = entry.first;
    *end = entry.first + entry.count;
    // Binary search needs ascending rows; an unordered level keeps its whole span.
    if (!entry.ordered)
        return;
    // A link from row r spans rows r - climb to r + fall at most, so it can
    // meet [firstRow, endRow) only from rows firstRow - fall to below
    // endRow + climb.
    const int64_t low = int64_t(firstRow) - entry.fall, high = int64_t(endRow) + entry.climb;
    // With fall 2, climb 3 and rows [0, 10), low is -2 and high is 13: a vertex at row 12 can
    // climb to 9 and is kept, and one at row 13 reaches only 10 and is cut.
    const int32_t *rows = reach->rows;
    *begin = uint32_t(std::lower_bound(rows + *begin, rows + *end, low,
                                       [](int32_t row, int64_t v) { return row < v; }) -
                      rows);
    *end = uint32_t(std::lower_bound(rows + *begin, rows + *end, high,
                                     [](int32_t row, int64_t v) { return row < v; }) -
                    rows);
}
