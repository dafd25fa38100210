#pragma once
// The scatter view's record of one point, shared by the feature-space view and the geometry
// library. The view keeps its points in a one-dimensional SAFEARRAY of WatchPoint records
// (element size sizeof(WatchPoint)); element 0 is a spare record that is never drawn, elements 1
// to N are the points. vbVoronoi (Gitterel.h) reads X, Y and Cell of elements 1 to N and nothing
// else; every other field belongs to the view.
#include <type_traits>

#include "Grundel.h"

// A glyph: a polygon or box around the point's pixel position.
struct WatchSymbol {
  SAFEARRAY* Vertices;  // LONG pairs x, y: pixel offsets from the point's centre, 0-based
  LONG VertexCount;
  double Width;
  double Height;
  LONG Kind;  // 0 ellipse in the box from vertex 0 to vertex 2, 1 rectangle in that box,
              // 2 polygon through all vertices, 3 one pixel at the centre
};

// One corner of a point's Voronoi cell as vbVoronoi writes it. Corner j starts edge j, which runs
// to corner j + 1 (the last edge back to the first corner); Neighbour* describe the point across
// that edge, all 0 for an edge on the enclosing rectangle.
struct CellVertex {
  double X;
  double Y;
  double NeighbourX;
  double NeighbourY;
  LONG Neighbour;  // 1-based element index of that point in the points array
};

struct WatchPoint {
  double X;  // value on the horizontal axis now
  double Y;  // value on the vertical axis now
  LONG CaptionLeft;  // caption box, relative to the point's pixel position
  LONG CaptionTop;
  LONG CaptionRight;
  LONG CaptionBottom;
  LONG Class;       // class shown (colour, class areas, boundaries)
  LONG ClassGiven;  // class number as delivered, negative numbers as 0
  WatchSymbol Profile;  // glyph built from the feature vector
  LONG Id;        // the point's number in delivery order, 1 to N; stays with the point
  LONG Reserved1;
  VARIANT Caption;  // object name
  double X2D;  // x as delivered
  double Y2D;  // y as delivered (0 for one-row input)
  SAFEARRAY* Values;  // feature vector, doubles, 0-based
  VARIANT_BOOL Selected;
  SAFEARRAY* Cell;  // the point's Voronoi cell: CellVertex elements 1 to n, element 0 unused
  VARIANT_BOOL Twin;  // another point has the same X2D and Y2D
  WatchSymbol Shape;  // the scaled symbol actually drawn
  VARIANT_BOOL ShowNeighbours;
  SAFEARRAY* Neighbours;  // LONG 0 to 6: element 1 the point itself, 2 to 6 its nearest neighbours
  BSTR Reserved2;
};

static_assert(std::is_standard_layout_v<WatchPoint> && std::is_trivially_copyable_v<WatchPoint>);
static_assert(std::is_standard_layout_v<CellVertex> && std::is_trivially_copyable_v<CellVertex>);
