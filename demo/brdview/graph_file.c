/* Reading the viewer's graph files into a graph, through the public calls
 * only, as any host would. */
#include "graph_file.h"

#include "graph_cycle.h"

#include <errno.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* The longest vertex name in bytes, not counting the NUL; name buffers are NameMax + 1 long. */
enum { NameMax = 15 };

/* Where the reader stands: the text, the line, and where to report. */
typedef struct Reader {
    const char *name; /* file name for messages */
    /* Every reading step advances this cursor in place, and lines are separated by '\n'. */
    const char *at;   /* next byte of the current line */
    /* Counted from 1 and put at the start of each message. */
    int line;
    /* Null when the Reader only scans text, as in LineOfLink. */
    Graph *graph;
    /* The caller's message buffer; when it is null or size is 0, nothing is written. */
    char *message;
    size_t size;
} Reader;

/* Writes "name:line: " followed by the formatted text, cut to fit, and returns status unchanged so
   callers can write return Fail(...). If the prefix alone fills the buffer, the text is dropped. */
static int32_t Fail(Reader *r, int32_t status, const char *format, ...) {
    va_list args;
    int used;
    if (!r->message || r->size == 0) return status;
    used = snprintf(r->message, r->size, "%s:%d: ", r->name, r->line);
    if (used < 0 || (size_t)used >= r->size) return status;
    va_start(args, format);
    vsnprintf(r->message + used, r->size - (size_t)used, format, args);
    va_end(args);
    return status;
}

/* '#' starts a comment, so a statement ends there just as it does at a newline or the end of the
   text. */
static int AtLineEnd(const Reader *r) { return *r->at == '\0' || *r->at == '\n' || *r->at == '#'; }

/* '\r' counts as a blank, so lines ending in CR LF read like plain line ends. */
static void SkipBlanks(Reader *r) {
    while (*r->at == ' ' || *r->at == '\t' || *r->at == '\r') r->at++;
}

/* r->at[1] is read only when at[0] is '-', so the check never reads past the NUL. */
static int AtArrow(const Reader *r) { return r->at[0] == '-' && r->at[1] == '>'; }

/* A name is any run of bytes above space except brackets, '#' and the start of "->". Thus "a-b" is
   one name, while "a->b" reads as a, an arrow, and b. */
static int IsNameByte(const Reader *r) {
    unsigned char c = (unsigned char)*r->at;
    return c > ' ' && c != '[' && c != ']' && c != '#' && !AtArrow(r);
}

/* Reads a name into `out`; 0 when there is none here, -1 when too long. */
static int ReadName(Reader *r, char out[NameMax + 1]) {
    size_t n = 0;
    while (IsNameByte(r)) {
        /* A 15-byte name fits; a 16th byte returns -1 before anything is stored. */
        if (n == NameMax) return -1;
        out[n++] = *r->at++;
    }
    out[n] = '\0';
    return n > 0;
}

/* Reads one "key" or "key=value" word inside brackets into the flags. */
static int32_t ReadAttribute(Reader *r, uint32_t *set, uint32_t *clear) {
    char word[32];
    size_t n = 0;
    while (*r->at && *r->at != ']' && *r->at != '\n' && *r->at != ' ' && *r->at != '\t') {
        /* A word may hold up to 31 bytes plus the NUL; a 32nd byte fails. */
        if (n + 1 == sizeof word) return Fail(r, E_ARG, "attribute too long");
        word[n++] = *r->at++;
    }
    word[n] = '\0';
    if (strcmp(word, "tab") == 0) {
        *set |= VertTab;
    } else if (strcmp(word, "hilite") == 0) {
        *set |= VertHilite;
    } else if (strcmp(word, "hidden") == 0) {
        *clear |= VertShown;
    } else if (strncmp(word, "colour=", 7) == 0) {
        /* Only decimal 0 to 15 are accepted, so "colour=7" gives 7, while "colour=16" and
           "colour=" fail. The whole VertColor field is marked to be cleared, and the number goes
           into set. */
        char *end;
        long colour = strtol(word + 7, &end, 10);
        if (end == word + 7 || *end || colour < 0 || colour > 15)
            return Fail(r, E_ARG, "colour must be a number from 0 to 15: '%s'", word);
        *clear |= VertColor;
        *set = (*set & ~VertColor) | (uint32_t)colour;
    } else {
        return Fail(r, E_ARG, "unknown attribute '%s' (colour=N, tab, hilite, hidden)", word);
    }
    return 0;
}

/* Reads "[ ... ]" after a name into flag changes. */
static int32_t ReadAttributes(Reader *r, uint32_t *set, uint32_t *clear) {
    int32_t status;
    r->at++; /* '[' */
    for (;;) {
        SkipBlanks(r);
        if (*r->at == ']') {
            r->at++;
            return 0;
        }
        /* An attribute list may not run onto the next line. */
        if (*r->at == '\0' || *r->at == '\n') return Fail(r, E_ARG, "'[' without ']'");
        if ((status = ReadAttribute(r, set, clear)) < 0) return status;
    }
}

/* The vertex of `name`, made with the shown flag at its first appearance;
 * then the attributes given at this appearance are applied. */
static int32_t TakeVertex(Reader *r, const char *name, uint32_t set, uint32_t clear,
                          Vert **out) {
    VertRec rec;
    int32_t status;
    /* The record is zeroed so that only the name is filled in for the lookup. */
    memset(&rec, 0, sizeof rec);
    strcpy(rec.name, name);
    *out = FindVert(r->graph, &rec);
    /* On its first appearance the vertex is made shown and then read back, so rec holds the
       library's flags for it before the attributes are merged. */
    if (!*out) {
        rec.flags = VertShown;
        status = NewVert(out, &rec, r->graph);
        if (status < 0) return Fail(r, status, "cannot make the vertex '%s' (status %d)", name, (int)status);
        if ((status = GetVert(*out, &rec)) < 0) return Fail(r, status, "cannot read '%s'", name);
    }
    /* Without attributes, an existing vertex is left as it is. */
    if (!set && !clear) return 0;
    /* Only the low 15 bits are kept; cleared bits are dropped, set bits added, and VertPlaced is
       always removed. A new vertex with [hidden tab] loses VertShown and gains VertTab. */
    rec.flags = ((rec.flags & 0x7FFFu & ~clear) | set) & ~VertPlaced;
    status = SetVert(*out, &rec);
    return status < 0 ? Fail(r, status, "cannot set the attributes of '%s' (status %d)", name, (int)status) : 0;
}

/* One vertex of a statement: its name and optional attributes. */
static int32_t ReadVertex(Reader *r, Vert **out) {
    char name[NameMax + 1];
    uint32_t set = 0, clear = 0;
    int32_t status;
    int got;
    SkipBlanks(r);
    got = ReadName(r, name);
    if (got < 0) return Fail(r, E_ARG, "name longer than %d bytes", NameMax);
    /* With no name here, the message depends on what stands there: an arrow, the end of the line,
       or some other byte such as ']'. */
    if (got == 0) {
        if (AtArrow(r)) return Fail(r, E_ARG, "'->' without a vertex before it");
        if (AtLineEnd(r)) return Fail(r, E_ARG, "a vertex name is missing");
        return Fail(r, E_ARG, "unexpected '%c'", *r->at);
    }
    SkipBlanks(r);
    /* Attributes count only when the '[' follows the name, with blanks allowed between them. */
    if (*r->at == '[' && (status = ReadAttributes(r, &set, &clear)) < 0) return status;
    return TakeVertex(r, name, set, clear, out);
}

static int32_t Link(Reader *r, Vert *from, Vert *to) {
    VertRec a, b;
    int32_t status = ConVert(from, to, 1);
    if (status >= 0) return 0;
    GetVert(from, &a);
    GetVert(to, &b);
    /* A single link that fails with E_CYCLE is reported as a self-link; longer cycles come up only
       at layout, in LayOutGraph. */
    if (status == E_CYCLE) return Fail(r, status, "self-link '%s -> %s'", a.name, b.name);
    return Fail(r, status, "cannot link '%s -> %s' (status %d)", a.name, b.name, (int)status);
}

/* One line: a chain of vertices joined by arrows, or nothing. */
static int32_t ReadStatement(Reader *r) {
    /* "a -> b -> c" links a to b and then b to c, while a lone name only declares its vertex. */
    Vert *previous, *next;
    int32_t status;
    SkipBlanks(r);
    if (AtLineEnd(r)) return 0;
    if ((status = ReadVertex(r, &previous)) < 0) return status;
    for (;;) {
        SkipBlanks(r);
        if (AtLineEnd(r)) return 0;
        /* Anything else after a vertex, such as "a b", is an error. */
        if (!AtArrow(r)) return Fail(r, E_ARG, "expected '->' or the end of the line");
        r->at += 2;
        if ((status = ReadVertex(r, &next)) < 0) return status;
        if ((status = Link(r, previous, next)) < 0) return status;
        previous = next;
    }
}

int32_t ReadGraphText(const char *name, const char *text, Graph *graph, char *message,
                      size_t size) {
    Reader r = {name ? name : "(text)", text, 1, graph, message, size};
    int32_t status;
    /* The message is emptied first, so a success leaves it empty. */
    if (message && size) message[0] = '\0';
    if (!text || !graph) return E_ARG;
    for (;;) {
        if ((status = ReadStatement(&r)) < 0) return status;
        while (*r.at && *r.at != '\n') r.at++; /* the rest is a comment */
        if (!*r.at) return 0;
        r.at++;
        r.line++;
    }
}

/* The whole file as a NUL-terminated text (free() it), or null with the
 * message and status. */
static char *ReadFileText(const char *path, int32_t *status, char *message, size_t size) {
    /* Binary mode keeps the ftell size equal to the bytes fread returns. */
    FILE *file = fopen(path, "rb");
    char *text;
    long length;
    if (!file) {
        if (message && size) snprintf(message, size, "%s: cannot open: %s", path, strerror(errno));
        *status = E_ARG;
        return NULL;
    }
    /* The size comes from seeking to the end, with one byte added for the NUL. Every failure here,
       the seeks included, is reported as E_MEMORY. */
    if (fseek(file, 0, SEEK_END) != 0 || (length = ftell(file)) < 0 || fseek(file, 0, SEEK_SET) != 0 ||
        !(text = (char *)malloc((size_t)length + 1))) {
        fclose(file);
        if (message && size) snprintf(message, size, "%s: cannot read", path);
        *status = E_MEMORY;
        return NULL;
    }
    /* length becomes the number of bytes actually read, so the NUL lands right after them. */
    length = (long)fread(text, 1, (size_t)length, file);
    fclose(file);
    text[length] = '\0';
    /* An embedded NUL would quietly end parsing early, so such files are refused. */
    if (memchr(text, '\0', (size_t)length)) {
        free(text);
        if (message && size) snprintf(message, size, "%s: not a text file (NUL byte)", path);
        *status = E_ARG;
        return NULL;
    }
    return text;
}

int32_t ReadGraphFile(const char *path, Graph *graph, char *message, size_t size) {
    int32_t status = 0;
    char *text = ReadFileText(path, &status, message, size);
    if (!text) return status;
    status = ReadGraphText(path, text, graph, message, size);
    free(text);
    return status;
}

/* The first line of `text` whose statement links `from` to `to`, or 0. */
static int LineOfLink(const char *text, const char *from, const char *to) {
    /* Scans without a graph or message, skipping arrows and bracketed attributes and tracking only
       consecutive names. "x -> a[tab] -> b" therefore matches the pair a, b. */
    Reader r = {"", text, 1, NULL, NULL, 0};
    char previous[NameMax + 1], name[NameMax + 1];
    while (*r.at) {
        previous[0] = '\0';
        for (;;) {
            SkipBlanks(&r);
            if (AtLineEnd(&r)) break;
            if (AtArrow(&r)) {
                r.at += 2;
                continue;
            }
            if (*r.at == '[') {
                while (*r.at && *r.at != ']' && *r.at != '\n') r.at++;
                if (*r.at == ']') r.at++;
                continue;
            }
            /* Any byte that cannot start a name ends the scan of this line. */
            if (ReadName(&r, name) <= 0) break;
            if (strcmp(previous, from) == 0 && strcmp(name, to) == 0) return r.line;
            strcpy(previous, name);
        }
        while (*r.at && *r.at != '\n') r.at++;
        if (*r.at) {
            r.at++;
            r.line++;
        }
    }
    return 0;
}

int32_t LayOutGraph(const char *name, const char *text, Graph *graph, char *message, size_t size) {
    GraphInfo info;
    VertRec from, to;
    Vert *a = NULL, *b = NULL;
    int line;
    /* LocVerts lays the graph out and returns 0 on success. Without a message buffer, any failure
       comes back without an explanation. */
    int32_t status = LocVerts(graph);
    if (message && size) message[0] = '\0';
    if (status == 0 || !message || size == 0) return status;
    if (status != E_CYCLE) {
        snprintf(message, size, "%s: the layout failed with status %d", name, (int)status);
        return status;
    }
    /* The link the library names is used first; when it names none, FindCycleLink walks the graph
       for one. */
    if (IncGraph(graph, &info) == 0 && info.cycleFrom && info.cycleTo) {
        a = info.cycleFrom;
        b = info.cycleTo;
    } else if (!FindCycleLink(graph, &a, &b)) {
        snprintf(message, size, "%s: cycle: some vertices are reachable from no source", name);
        return status;
    }
    GetVert(a, &from);
    GetVert(b, &to);
    /* The line comes from finding the two names next to each other in the text. When no line is
       found, the message omits the line number. */
    line = text ? LineOfLink(text, from.name, to.name) : 0;
    if (line > 0)
        snprintf(message, size, "%s:%d: cycle through the link %s -> %s", name, line, from.name, to.name);
    else
        snprintf(message, size, "%s: cycle through the link %s -> %s", name, from.name, to.name);
    return status;
}

Graph *LoadGraphFile(const char *path, char *message, size_t size) {
    Graph *graph = NULL;
    char *text;
    int32_t status = NewGraph(&graph, 0);
    if (status != 0) {
        if (message && size) snprintf(message, size, "%s: cannot make a graph (status %d)", path, (int)status);
        return NULL;
    }
    /* status is overwritten by the read and is not returned: callers see only null, with the
       reason in message. */
    text = ReadFileText(path, &status, message, size);
    /* Any failure in reading, parsing or layout frees both the text and the graph. */
    if (!text || ReadGraphText(path, text, graph, message, size) < 0 ||
        LayOutGraph(path, text, graph, message, size) < 0) {
        free(text);
        DelGraph(graph);
        return NULL;
    }
    free(text);
    return graph;
}
