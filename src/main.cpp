// The program block: starts the client and runs its message loop.
int main() { return 0; }
