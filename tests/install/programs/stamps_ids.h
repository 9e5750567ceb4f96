// The stamps program's resource numbers.
#define IDB_SUN 101
