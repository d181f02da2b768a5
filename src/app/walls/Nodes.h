// The second stage of a plan, after the network: where each element's walls
// lie, how each piece leaves its nodes, and each node's decision. Later
// stages read these and never change them.
#pragma once

#include <cstdint>
#include <vector>

#include "app/walls/Junction.h"
#include "app/walls/Network.h"

namespace walls {

// The walls of one element, measured in its natural direction.
struct ElementWalls {
  int count = 2;              // 1: a single line, both distances being equal
  double offset[2] = {0, 0};  // each wall's distance, positive to the left
  double lo = 0, hi = 0;      // the band between them
  int32_t loWall = 0, hiWall = 1;
  bool dropped = false;  // a curved element none of whose walls has a radius left
  bool hiGone = false;   // an arc whose wall at hi has no radius left: its band reaches the centre
};

// A piece as it leaves a node.
struct NodeEnd {
  int32_t piece = 0;
  bool atStart = true;          // the piece leaves from its natural start
  int32_t left = 0, right = 0;  // the walls that bound its band on either side
  JunctionEnd seen;             // as seen from the node, the node at the origin
};

// The network with its walls laid out and its nodes decided.
struct Layout {
  Network net;
  std::vector<WallSetting> kinds;
  double minRadius = 0;
  std::vector<ElementWalls> walls;               // per element
  std::vector<std::vector<NodeEnd>> ends;        // per node
  std::vector<NodeDecision> decisions;           // per node; empty where fewer than two ends meet

  const WallSetting& KindOf(size_t element) const;
  const Piece& PieceAt(int32_t p) const { return net.pieces[static_cast<size_t>(p)]; }
  const Element& ElementOf(int32_t piece) const { return net.elements[static_cast<size_t>(PieceAt(piece).element)]; }
  const ElementWalls& WallsOf(int32_t piece) const { return walls[static_cast<size_t>(PieceAt(piece).element)]; }
  bool Banded(int32_t piece) const { return WallsOf(piece).count == 2; }
  bool FreeEnd(int32_t node) const { return node >= 0 && ends[static_cast<size_t>(node)].size() == 1; }
  double Widest(size_t element) const;
  // How far a free end closed by a stop line runs on, along the element: an
  // arc's two ends run on no further than to meet each other.
  double RunOn(size_t element) const;

  // Pieces of each element in the direction its walls run.
  template <typename Visit>
  void ForEachPiece(Visit visit) const {
    for (size_t e = 0; e < net.elements.size(); ++e) {
      if (walls[e].dropped) continue;
      const int32_t lo = net.firstPiece[e], hi = net.firstPiece[e + 1];
      for (int32_t i = 0; i < hi - lo; ++i) visit(net.reversed[e] ? hi - 1 - i : lo + i);
    }
  }
};

// Lays out the walls of the network's elements and decides every node.
Layout LayOut(Network net, const std::vector<WallSetting>& kinds, double minRadius);

// Where the wall at `offset` of a straight element crosses a line (through p
// along dir, in the drawing's coordinates), as a parameter of the element.
double ParamOnLine(const Element& el, double offset, Pt p, Pt dir);

}  // namespace walls
