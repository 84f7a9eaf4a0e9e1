// Placeholder: the lunar table generator is being written.
int main() { return 0; }
