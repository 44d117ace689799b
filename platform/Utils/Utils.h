#pragma once
// The utility library: strings, XML, library binding, text and screen helpers.

#include "Utils/CAsciiBuffer.h"
#include "Utils/CLibraryLoader.h"
#include "Utils/CRandomNumber.h"
#include "Utils/CStringTokenizer.h"
#include "Utils/CTimer.h"
#include "Utils/CWideBuffer.h"
#include "Utils/CXMLParser.h"
#include "Utils/GamePaths.h"
#include "Utils/Geometry.h"
#include "Utils/LineEndings.h"
#include "Utils/qeString.h"
