// Returns exit status 0 at once, doing no other work.
int main() {}
