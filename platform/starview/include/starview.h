// The class library the install group's windowed programs are written
// against: every public header of the library.
#pragma once

#include "starview/font.h"
#include "starview/key_code.h"
#include "starview/key_event.h"
#include "starview/link.h"
#include "starview/list.h"
#include "starview/missing_resource.h"
#include "starview/mouse_event.h"
#include "starview/point.h"
#include "starview/rectangle.h"
#include "starview/res_id.h"
#include "starview/res_mgr.h"
#include "starview/resource_type.h"
#include "starview/selection.h"
#include "starview/size.h"
#include "starview/stack.h"
#include "starview/string.h"
#include "starview/typed_list.h"
