/* The library each refused script is compiled for: the script fails before this matters. */
int refused_script_owner;
