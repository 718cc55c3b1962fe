// Generated graphs for the layout benchmarks.
#pragma once

#include <cstdint>
#include <functional>

#include "brindle.h"

enum class Shape { Chain, RandomSparse, FanOutIn, LongLinks, LayeredGrid, SmallParts };

const char *ShapeName(Shape shape);

// Every link of a shape, each pair once and never a vertex to itself, in the
// order the benchmarks make them.
using Emit = std::function<void(uint32_t, uint32_t)>;
void Generate(Shape shape, uint32_t n, uint32_t seed, const Emit &link);

// The record of vertex i of a generated graph ("v" and the number).
VertRec Named(uint32_t i);

// Builds a graph of n vertices of the shape into an empty graph and returns
// the number of links. Named vertices and ConVert cost time that grows with
// the graph (name buckets, link lists walked to their ends), so large graphs
// are built directly into the graph's records, in exactly the lists and
// orders that NewVert and ConVert would give; `direct` chooses the way.
uint32_t BuildShape(Graph *graph, Shape shape, uint32_t n, uint32_t seed, bool direct);

// True when two graphs hold the same vertex names in the same order with
// the same outgoing and incoming orders: the check that the direct build
// gives what the exports give.
bool SameGraph(Graph *a, Graph *b);

// Shows every vertex of a laid-out graph; answers how many lie in a
// viewport of width x height pixels at its first cell (default style).
uint32_t ShowAll(Graph *graph, int width, int height);

// Chains of 64 vertices, each vertex linked to the next two: laid out one
// chain to a row, so that every cell of a viewport holds a vertex and links
// run between all of them.
void BuildDenseChains(Graph *graph, uint32_t n);
