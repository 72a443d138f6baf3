#pragma once
// Command words of the report-script lines, taken by index by every report
// writer. Entries 3 and 9 are equal.
inline constexpr const char* RtfScriptWords[22] = {
    "$Text",            // 0
    "$Text,3,18",       // 1  document title
    "$Text,1,15",       // 2  section heading
    "$Text,1,12",       // 3  figure caption
    "$Text,1,7",        // 4
    "$Text,1,8",        // 5
    "$Text,1,9",        // 6  explanatory note
    "$Text,1,10",       // 7  body text
    "$Text,1,11",       // 8
    "$Text,1,12",       // 9
    "1",                // 10
    "2",                // 11
    "3",                // 12
    "4",                // 13
    "5",                // 14
    "$newpage,",        // 15
    "$newline,",        // 16
    "$Table,",          // 17
    "$DocHead,",        // 18
    "$Doc,",            // 19
    "$Image,",          // 20
    "$RtfInsertPoint_", // 21
};

// The line that ends the report program.
inline constexpr const char* RtfExitLine = "exit";
