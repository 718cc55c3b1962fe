/* The viewer's graph files: one statement per line.
 *
 *   a -> b -> c          links a->b and b->c (a chain)
 *   d                    the vertex d alone
 *   e [colour=3 tab hilite hidden] -> f
 *                        attributes in brackets after any vertex name
 *   # ...                a comment, to the end of the line
 *
 * A name is 1 to 15 bytes without blanks, brackets, '#' or "->". Vertices
 * are made in the order of their first appearance and links in file order,
 * so a file always gives the same drawing. Attributes may be given at any
 * appearance of a vertex: colour=N (0 to 15) picks the colour slot of its
 * box, tab draws a tab above it, hilite highlights it, hidden leaves it out
 * of the picture (it keeps its cell). */
#ifndef BRDVIEW_GRAPH_FILE_H
#define BRDVIEW_GRAPH_FILE_H

#include <stddef.h>

#include "brindle.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads the statements of `text` (NUL-terminated) into `graph`, which
 * should be empty. Returns 0, or a negative status with a message
 * "NAME:LINE: what is wrong" in `message` (at most `size` bytes with the
 * NUL): a bad line, a name too long, a self-link, a bad attribute, or the
 * library's own status. What was read before the faulty line stays in the
 * graph. */
int32_t ReadGraphText(const char *name, const char *text, Graph *graph, char *message,
                      size_t size);

/* The same for the file at `path`; the file's name opens the messages. */
int32_t ReadGraphFile(const char *path, Graph *graph, char *message, size_t size);

/* Lays out `graph` (LocVerts). On a cycle the message names a link of it:
 * the one the library reports, or, when every vertex of the cycle is
 * reachable from no source and the library names none, one found by a
 * walk of the graph; with the line of `text` (the graph's file, or null)
 * that first states it: "NAME:LINE: cycle through the link a -> b". */
int32_t LayOutGraph(const char *name, const char *text, Graph *graph, char *message, size_t size);

/* A new graph read from the file at `path` and laid out; null with the
 * message when the graph cannot be made, the file read or the graph laid
 * out. The caller deletes the graph. */
Graph *LoadGraphFile(const char *path, char *message, size_t size);

#ifdef __cplusplus
}
#endif
#endif
