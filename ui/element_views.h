// The widgets of the element kinds, one file for each family; createElementWidget picks one.
#pragma once

#include <QWidget>

#include "ui/element_widgets.h"

namespace corvalund {
class ListControl;
class Picture;
class ProgressBar;
class StatusBar;
class TextBox;
}  // namespace corvalund

namespace corvalund::ui {

// Foreground colours for every colour group, the disabled one greyed.
void setTextColour(QWidget& w, Color fore);

// Labels, frames and command buttons: caption_views.cpp.
ElementWidget* makeLabelView(Element& label, Mirror& mirror, QWidget* parent);
ElementWidget* makeFrameView(Element& frame, Mirror& mirror, QWidget* parent);
ElementWidget* makeButtonView(Element& button, Mirror& mirror, QWidget* parent);
// Text boxes: text_box_view.cpp.
ElementWidget* makeTextBoxView(TextBox& box, Mirror& mirror, QWidget* parent);
// Drop-down lists and list boxes: list_views.cpp.
ElementWidget* makeComboView(ListControl& list, Mirror& mirror, QWidget* parent);
ElementWidget* makeListView(ListControl& list, Mirror& mirror, QWidget* parent);
// Progress bars, the status bar, pictures and lines: display_views.cpp.
ElementWidget* makeProgressView(ProgressBar& bar, Mirror& mirror, QWidget* parent);
ElementWidget* makeStatusBarView(StatusBar& bar, Mirror& mirror, QWidget* parent);
ElementWidget* makePictureView(Picture& picture, Mirror& mirror, QWidget* parent);
ElementWidget* makeLineView(Element& line, Mirror& mirror, QWidget* parent);

}  // namespace corvalund::ui
