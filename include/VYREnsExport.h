// Marks what the module exports; everything else of it stays hidden.
#pragma once

#define VYRENS_API __attribute__((visibility("default")))
