// The ids of the dialog the answerer's tests run.
#pragma once

#define IDD_ORDER 300
#define IDC_CUSTOMER 301
#define IDC_EXPRESS 302
#define IDC_SIZES 303
#define IDC_HELP_BUTTON 304
