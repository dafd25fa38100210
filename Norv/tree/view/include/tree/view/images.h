#pragma once
// The pictures of the project tree's nodes, tool-bar buttons and list columns, by the indexes of
// tree::NodeImage (16 by 16 pixels, drawn once and kept).
#include <QIcon>

namespace tree::view {

// The picture at the index; an empty icon for an index the tree does not use.
QIcon TreeImage(int index);

}  // namespace tree::view
