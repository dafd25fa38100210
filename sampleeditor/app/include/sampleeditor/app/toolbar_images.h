#pragma once
// The pictures of the editor's tool bar (its image list, numbered from 1) and of its lists,
// drawn in code at 16 x 16 pixels.
//   1 previous picture   2 next picture    3 first picture   4 last picture
//   5 autoplay           6 stop            7 folder
//   8 save the region    9 save all regions of the picture   10 save all regions of all pictures
#include <QIcon>

namespace stich::app {

// Image `index` (1 to 10) of the tool bar's image list; a null icon for any other number.
QIcon ToolbarImage(int index);
// The icon of a picture row in the chooser and in the set's lists.
QIcon PictureIcon();

}  // namespace stich::app
