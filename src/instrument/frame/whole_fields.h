// Fields that never show part of their text in a narrow pane: a combo box or a spin box is never
// squeezed below what its longest entry needs, and a form's row whose label and field do not fit
// side by side puts the field under its label instead.
#pragma once

class QWidget;

// For every combo box, spin box and form layout under `root`, as they are when it is called.
void KeepFieldsWhole(QWidget* root);
