// The ids of the common dialogs' controls and templates, as plain defines so
// that resource scripts with custom templates can include them too.
#pragma once

// Templates of the dialogs (the layer's own; custom ones keep the ids).
#define FILEOPENORD 1536
#define MULTIFILEOPENORD 1537
#define PRINTDLGORD 1538
#define PRNSETUPDLGORD 1539
#define FONTDLGORD 1542
#define COLORDLGORD 1545

// Push buttons, check boxes, radio buttons, group boxes, statics, list
// boxes, combo boxes and edits, numbered by kind.
#define psh1 0x0400
#define psh2 0x0401
#define psh3 0x0402
#define psh4 0x0403
#define psh5 0x0404
#define psh6 0x0405
#define psh7 0x0406
#define psh14 0x040D
#define psh15 0x040E
#define psh16 0x040F
#define pshHelp psh15
#define chx1 0x0410
#define chx2 0x0411
#define rad1 0x0420
#define rad2 0x0421
#define rad3 0x0422
#define rad4 0x0423
#define grp1 0x0430
#define grp2 0x0431
#define grp3 0x0432
#define grp4 0x0433
#define stc1 0x0440
#define stc2 0x0441
#define stc3 0x0442
#define stc4 0x0443
#define stc5 0x0444
#define stc6 0x0445
#define stc7 0x0446
#define stc8 0x0447
#define stc9 0x0448
#define stc10 0x0449
#define stc11 0x044A
#define stc12 0x044B
#define lst1 0x0460
#define lst2 0x0461
#define cmb1 0x0470
#define cmb2 0x0471
#define cmb3 0x0472
#define cmb4 0x0473
#define cmb5 0x0474
#define edt1 0x0480
#define edt2 0x0481
#define edt3 0x0482
#define edt4 0x0483
#define edt5 0x0484
#define edt6 0x0485
#define edt7 0x0486
#define frm1 0x0434
#define frm2 0x0435
#define ico1 0x043C
#define ico2 0x043D
#define ctl1 0x04A0
