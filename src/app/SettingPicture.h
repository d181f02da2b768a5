// The picture of a line setting in the settings dialog: what the setting
// draws along a line, as shapes the dialog's picture widget paints. A
// reference line runs left to right to an arrow, with the two picked points
// on it; the first and second lines lie at their distances to scale,
// positive above (as a "1" run draws along a line that is not vertical),
// each labelled with its value; stop lines and the run-on show when stop
// lines are on, the solid when it is, all in the setting's colours and line
// type.
#pragma once

#include <cstdint>
#include <vector>

#include "app/LineSettings.h"
#include "platform/widgets/Widgets.h"
#include "util/Text.h"

// What a shape of the picture stands for.
enum class PicturePart {
  Fill,           // the solid between the two lines
  ReferenceLine,  // the line picked first
  Arrow,          // at the reference line's end: the direction it runs
  PickedPoint,    // the two points that set where the lines begin and end
  FirstLine,      // at 間隔１
  SecondLine,     // at 間隔２
  StopLine,       // across both lines at each end
  FirstValue,     // the label of the first line
  SecondValue,    // the label of the second line
};

struct PictureShape {
  PicturePart part;
  widgets::Shape shape;
};

// Room the picture gives each side of the lines for the run-on, in pixels.
inline constexpr double kRunOnRoom = 36;
// Least distance, in pixels, between lines at different distances, so that
// a tiny band still shows as two lines.
inline constexpr double kLeastLineGap = 4;

// The boxes whose text is no number: the picture shows no value for them,
// and nothing that stands on that value.
struct PictureUnknowns {
  bool first = false;   // 間隔１
  bool second = false;  // 間隔２
  bool runOn = false;   // 留線出
};

// How far across the line a setting reaches, from the lowest to the highest
// of the reference line and its two distances (those known).
double PictureSpan(const TLineTable& setting, PictureUnknowns unknown = {});

// The shapes that show what `setting` draws, in drawing order, fitted into
// a picture of `width` by `height` pixels: the distances to one scale across
// the line (lines at different distances at least kLeastLineGap apart), the
// run-on to the same scale along it, shown but kept within kRunOnRoom. The
// picture's height stands for `span` across the line, so that settings
// drawn with one span compare (a 60 partition thinner than a 180 wall); a
// setting that reaches farther, or a span of 0, fills the height.
std::vector<PictureShape> SettingPicture(const TLineTable& setting, double width, double height, double span = 0,
                                         PictureUnknowns unknown = {});

// The shapes alone, as the picture widget takes them.
std::vector<widgets::Shape> PictureShapes(const std::vector<PictureShape>& picture);

// Says beside the picture whether its distances are paper sizes, drawn
// multiplied by the drawing's scale, or the drawing's own lengths.
String DistanceKindNote(const TLineTable& setting);

// The colour the picture shows for a position of the colour list. The SXF
// colours are their defined ones; the host's pens get colours that tell
// them apart; the host's current colour, a user-defined SXF colour and a
// position off the list are drawn plainly, in black.
widgets::Color PictureColour(int32_t position);

// The dash pattern the picture shows for a position of the line-type list;
// empty (unbroken) for the host's current type and for the types the list
// does not define by their look.
std::vector<double> PictureDashes(int32_t position);
