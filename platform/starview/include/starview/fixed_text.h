// Texts and frames of dialogs: FixedText and GroupBox.
#pragma once

#include "starview/control.h"

class FixedText : public Control {
public:
    FixedText(Window* parent, const ResId& id) : Control(parent, id, ResourceType::fixed_text) {}
};

class GroupBox : public Control {
public:
    GroupBox(Window* parent, const ResId& id) : Control(parent, id, ResourceType::group_box) {}
};
