/* The ids of the greeter's resources, shared by its script and its code. */
#define IDS_TITLE 1
#define IDS_GREETING 2
#define IDS_NOBODY 3
#define IDA_MAIN 100
#define IDD_ASK 200
#define IDC_NAME 201
#define IDC_SHOUT 202
#define IDC_MOOD 203
#define IDM_ASK 300
#define IDM_QUIT 301
#define IDR_NOTE 400
