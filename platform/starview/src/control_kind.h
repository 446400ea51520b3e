// Which kinds of control a control of a dialog resource is, judged by its
// window class and style.
#pragma once

#include "starview/resource_type.h"
#include "win/resources.h"

bool ControlIsOfType(const res::DialogControl& control, ResourceType type);
