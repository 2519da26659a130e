// App: the functional-test and demonstration program of the Korvane GISAS framework.
#include <iostream>

int main()
{
    std::cout << "Korvane Functional tests v0.4" << std::endl;
    return 0;
}
