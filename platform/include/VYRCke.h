// Knowledge booleans.
#pragma once

class VYRCke {
public:
    // A plain int, so overloads cannot tell Boolean from int.
    typedef int Boolean;
    static const Boolean True = 1;
    static const Boolean False = 0;
};
