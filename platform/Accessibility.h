#pragma once

// What a screen reader is offered of a form where Qt's own interfaces offer
// something else than the window shows:
// - a form that is a window is a frame named by its caption (Qt reads any
//   QWidget that is no QMainWindow or QDialog as a filler);
// - a form's controls that the layout hides (a value kept in a hidden edit,
//   the components) are not offered at all; Qt lists them as invisible,
//   and a hidden edit as focusable and editable;
// - a page control offers its tabs, and its scroll buttons only while they
//   show; Qt lists the scroll buttons always;
// - a page control passes the focus to its tabs, so it is neither
//   focusable nor focused itself (Qt says it is both).
// Installs the interfaces with Qt's accessibility once; later calls do
// nothing. TForm's constructor calls it.
void InstallFormAccessibility();
