// The floor of a headless run: a program of the same build that does nothing.
int main() { return 0; }
