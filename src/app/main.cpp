// The program's entry point: start-up, the title menu and the play loop.

int main()
{
    return 0;
}
