// Identifiers of the program's resources, commands and child windows. The resource table,
// the main window and the tests all name them from here.
#pragma once

// Strings
#define IDS_TITLE 1       // "navuro": the main window's title
#define IDS_CLASSNAME 2   // "NAVURO": the main window's class name
#define IDS_OK 103        // caption of the left soft key
#define IDS_MENU 104      // caption of the right soft key

// Other resources
#define IDR_ACCEL 2             // accelerator table
#define IDI_APPICON 101         // icon group
#define IDR_MENUBAR 102         // menu-bar data and its menu
#define IDD_ABOUTBOX 105        // the About box
#define IDD_ABOUTBOX_WIDE 106   // a wide variant of the About box, carried but not loaded
#define RESOURCE_LANGUAGE 1041  // Japanese

// Controls of the About box
#define IDC_ABOUT_ICON 201
#define IDC_ABOUT_VERSION 202
#define IDC_ABOUT_AUTHOR 203
#define IDC_ABOUT_DATE 204

// Child windows of the main window
#define IDC_LIST 251
#define IDC_STATUS 252

// Commands
#define IDM_OK 40000     // left soft key and Ctrl+Q: close the program
#define IDM_MENU 40001   // right soft key: opens the menu; also names that menu
#define IDM_LOOP 40002   // circular mode on and off
#define IDM_ABOUT 40003  // the About box, also Ctrl+A
