// The class library's windowed part in one include: command targets and
// message maps, windows, frames, views, documents, templates, the
// application, bars, the splitter and the drawing wrappers.
#pragma once

#include "afx.h"
#include "windows.h"
#include "mfc/cmd_target.h"
#include "mfc/control_bar.h"
#include "mfc/create_context.h"
#include "mfc/dc.h"
#include "mfc/doc_template.h"
#include "mfc/document.h"
#include "mfc/frame_wnd.h"
#include "mfc/framework_ids.h"
#include "mfc/gdi_objects.h"
#include "mfc/message_map.h"
#include "mfc/print_info.h"
#include "mfc/recent_file_list.h"
#include "mfc/scroll_bar.h"
#include "mfc/splitter_wnd.h"
#include "mfc/status_bar.h"
#include "mfc/tool_bar.h"
#include "mfc/view.h"
#include "mfc/wait_cursor.h"
#include "mfc/win_app.h"
#include "mfc/window_dcs.h"
#include "mfc/wnd.h"
