// Ids of the platform tests' resource script, shared by the script and the tests.
#pragma once

#define IDS_HEADING 600      // Japanese text
#define IDS_SECOND 601
#define IDS_NEXT_BLOCK 615   // the first string of the next block of 16
#define IDD_NAV 700          // classic layout, no font: the keyboard interface's dialog
#define IDD_EXTENDED 701     // extended layout with a font
#define IDD_OWN_CLASS 702    // a dialog of the program's own class
#define IDM_CLASSIC 620
#define IDM_EXTENDED 621
#define IDM_OPEN 622
#define IDM_EXIT 623
#define IDM_EX_CUT 624
#define IDA_KEYS 630
#define IDC_SAVE 631
#define IDC_SUBMIT 632
#define IDC_LETTER 633
#define IDI_PROBE 640
#define IDR_NUMBERS 650
#define IDI_TWO 641          // two images: 16 x 16 with a mask, 32 x 32 with alpha
// Bitmaps 301 to 313: one in each format of bitmap_pattern.h
#define IDM_WINDOW 660      // a window menu: File (with a nested Recent), Edit, About
#define IDM_NEW 661
#define IDM_RECENT1 662
#define IDM_RECENT2 663
#define IDM_QUIT 664
#define IDM_EDIT_CUT 665
#define IDM_EDIT_COPY 666
#define IDM_ABOUT_BOX 667

// Controls of IDD_NAV, in creation order
#define IDC_TEXT 100         // edit-like: selects on focus, wants arrows and characters
#define IDC_LABEL 20         // a static that starts the radio group's row
#define IDC_RADIO1 11
#define IDC_RADIO2 12
#define IDC_RADIO3 13
#define IDC_RADIO4 14        // disabled
#define IDC_TABBER 40        // wants Tab itself
#define IDC_DISABLED 30
#define IDC_HIDDEN 31
// IDOK (a default push button), a static in its group, and IDCANCEL (a push button) close
// the order
#define IDC_NOTE 21
