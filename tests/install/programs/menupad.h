/* The ids of menupad's resources. */
#define IDM_MAIN 100
#define IDA_MAIN 101
#define IDM_UPPER 200
#define IDM_LOWER 201
#define IDM_BOLD 202
#define IDM_EXIT 203
#define IDM_ABOUT 204
