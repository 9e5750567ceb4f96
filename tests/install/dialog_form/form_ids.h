// Ids of the form program's resources and controls, shared by its script and its code.
#pragma once

#define IDS_TITLE 1
#define IDS_GREETING 2
#define IDD_FORM 100
#define IDR_KEYS 101
#define IDR_MENU 102
#define IDM_QUIT 40001

// The unnamed labels' id; <windows.h> alone does not define it (the SDK's winres.h does).
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
#define IDC_NAME 1001
#define IDC_AGREE 1002
#define IDC_SMALL 1003
#define IDC_LARGE 1004
#define IDC_COLOUR 1005
