// Level assignment: the start vertex gets level 0, and levels spread by a
// forward relaxation (one more than the highest predecessor) and a backward
// one (one less than the lowest successor). The exploration's marks decide
// which relaxation a link feeds: FwdMark alone forward only, BackMark alone
// backward only, both neither, none both.
//
// A vertex is reached again and again while its neighbours get their levels
// (a vertex with many predecessors is given up at the first one without a
// level, each time one more is ready). Each vertex therefore remembers how
// far its last relaxation got (ScanMemo): a second look at the same links
// would change nothing and give the same level, unless one of them was
// re-marked, left a queue, or its other end changed level since, and each of
// those events forgets what was remembered.
#include "brindle.h"
#include "layout.h"

namespace {

void Forget(ScanMemo *memo) {
    memo->end = 0;
    memo->best = kNoCell;
}

// A link's marks or queue changed: what its two ends remember about it is
// stale.
void Touched(LocGraph *g, uint32_t e) {
    const LinkCell &cell = g->linkCells[e];
    ScanMemo *fwd = &g->vertCells[cell.target].fwdScan;
    if (cell.inPos < fwd->end) Forget(fwd);
    ScanMemo *back = &g->vertCells[cell.source].backScan;
    if (OutPos(g, e) < back->end) Forget(back);
}

// v's level changed: its neighbours' memories of it are stale.
void LevelChanged(LocGraph *g, uint32_t v) {
    for (uint32_t e = g->outStart[v], end = g->outStart[v + 1]; e < end; ++e) {
        const LinkCell &cell = g->linkCells[e];
        ScanMemo *fwd = &g->vertCells[cell.target].fwdScan;
        if (cell.inPos < fwd->end) Forget(fwd);
    }
    for (uint32_t i = g->inStart[v], end = g->inStart[v + 1]; i < end; ++i) {
        uint32_t e = g->inLinks[i];
        ScanMemo *back = &g->vertCells[g->linkCells[e].source].backScan;
        if (OutPos(g, e) < back->end) Forget(back);
    }
}

void SetLevel(LocGraph *g, uint32_t v, int32_t level) {
    if (g->level[v] == level) return;
    g->level[v] = level;
    LevelChanged(g, v);
}

// A link that lacks the mark joins the queue. A link waits in the forward
// queue only with FwdMark and in the backward one only with BackMark, so the
// one case of a link already queued is a BackMark-only link in the backward
// queue re-marked here (or the mirror case): it moves over, since a link
// waits in one queue at a time, and with both marks it then feeds neither
// relaxation.
void Requeue(LocGraph *g, uint32_t e, uint32_t mark, uint32_t head) {
    LinkCell *cell = &g->linkCells[e];
    if (cell->flags & mark) return;
    cell->flags |= mark;
    QueueUnlink(g, e);
    QueueAppend(g, e, head);
    Touched(g, e);
}

uint32_t PopTouched(LocGraph *g, uint32_t head) {
    uint32_t e = QueuePop(g, head);
    if (e != kNone) Touched(g, e);
    return e;
}

void Remember(ScanMemo *memo, uint32_t end, bool found, int32_t best) {
    *memo = ScanMemo{end, found ? best : kNoCell};
}

// Where a relaxation goes on in a list of count links.
uint32_t ResumeAt(const ScanMemo *memo, uint32_t count) {
    return memo->end == kNone ? count : memo->end;
}

} // namespace

int32_t LevelStart(LocPart *part) {
    LocGraph *g = part->cells;
    uint32_t s = part->sources.first;
    part->rowFirst = part->rowEnd = part->levelFirst = g->level[s] = 0;
    part->levelEnd = 1;
    if (OutCount(g, s) == 0) {
        // The component is s alone: its only level and row, as row placement
        // would leave them.
        part->rowEnd = 1;
        return 1;
    }
    for (uint32_t e = g->outStart[s], end = g->outStart[s + 1]; e < end; ++e) {
        g->linkCells[e].flags |= FwdMark;
        QueueAppend(g, e, FwdQueueHead(g));
    }
    return 0;
}

int32_t RelaxFwd(LocPart *part) {
    LocGraph *g = part->cells;
    uint32_t fwdHead = FwdQueueHead(g), backHead = BackQueueHead(g);
    part->dir = 0;
    uint32_t v = kNone;
    for (;;) {
        if (v == kNone) {
            uint32_t popped = PopTouched(g, fwdHead);
            if (popped == kNone) return 0;
            v = g->linkCells[popped].target;
        }
        ScanMemo *memo = &g->vertCells[v].fwdScan;
        bool found = memo->best != kNoCell, waiting = false;
        int32_t best = memo->best;
        const uint32_t *in = g->inLinks + g->inStart[v];
        uint32_t count = InCount(g, v);
        for (uint32_t pos = ResumeAt(memo, count); pos < count && !waiting; ++pos) {
            uint32_t e = in[pos];
            LinkCell *cell = &g->linkCells[e];
            uint32_t marks = cell->flags & kMarks;
            if (marks == FwdMark) {
                QueueUnlink(g, e);
                cell->flags &= ~FwdMark;
                Touched(g, e);
            } else if (marks == BackMark) {
                if (!InQueue(g, e)) QueueAppend(g, e, backHead);
                continue;
            } else if (marks == kMarks) {
                continue;
            }
            int32_t from = g->level[cell->source];
            if (from == kNoCell) {
                Remember(memo, pos, found, best);
                waiting = true; // given up on v for now
            } else if (from >= kGridLimit) {
                return E_LEVELS;
            } else if (!found || from >= best) {
                best = from + 1;
                found = true;
            }
        }
        if (waiting) {
            v = kNone;
            continue;
        }
        Remember(memo, kNone, found, best);
        if (!found) {
            v = kNone;
            continue;
        }
        SetLevel(g, v, best);
        if (best >= part->levelEnd) part->levelEnd = best + 1;
        uint32_t out = g->outStart[v], outCount = OutCount(g, v);
        if (outCount == 0) {
            v = kNone;
        } else if (outCount == 1) {
            v = g->linkCells[out].target;
        } else {
            for (uint32_t e = out; e < out + outCount; ++e) Requeue(g, e, FwdMark, fwdHead);
            v = kNone;
        }
    }
}

int32_t RelaxBack(LocPart *part) {
    LocGraph *g = part->cells;
    uint32_t fwdHead = FwdQueueHead(g), backHead = BackQueueHead(g);
    part->dir = 1;
    uint32_t u = kNone;
    for (;;) {
        if (u == kNone) {
            uint32_t popped = PopTouched(g, backHead);
            if (popped == kNone) return 0;
            u = g->linkCells[popped].source;
        }
        ScanMemo *memo = &g->vertCells[u].backScan;
        bool found = memo->best != kNoCell, waiting = false;
        int32_t best = memo->best;
        uint32_t out = g->outStart[u], count = OutCount(g, u);
        for (uint32_t pos = ResumeAt(memo, count); pos < count && !waiting; ++pos) {
            uint32_t e = out + pos;
            LinkCell *cell = &g->linkCells[e];
            uint32_t marks = cell->flags & kMarks;
            if (marks == FwdMark) {
                if (!InQueue(g, e)) QueueAppend(g, e, fwdHead);
                continue;
            } else if (marks == BackMark) {
                QueueUnlink(g, e);
                cell->flags &= ~BackMark;
                Touched(g, e);
            } else if (marks == kMarks) {
                continue;
            }
            int32_t to = g->level[cell->target];
            if (to == kNoCell) {
                Remember(memo, pos, found, best);
                waiting = true;
            } else if (to <= -kGridLimit) {
                return E_LEVELS;
            } else if (!found || to <= best) {
                best = to - 1;
                found = true;
            }
        }
        if (waiting) {
            u = kNone;
            continue;
        }
        Remember(memo, kNone, found, best);
        if (!found) {
            u = kNone;
            continue;
        }
        SetLevel(g, u, best);
        if (best < part->levelFirst) part->levelFirst = best;
        const uint32_t *in = g->inLinks + g->inStart[u];
        uint32_t inCount = InCount(g, u);
        if (inCount == 0) {
            u = kNone;
        } else if (inCount == 1) {
            u = g->linkCells[in[0]].source;
        } else {
            for (uint32_t i = 0; i < inCount; ++i) Requeue(g, in[i], BackMark, backHead);
            u = kNone;
        }
    }
}
