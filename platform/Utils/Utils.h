#pragma once
// The utility library: strings, XML, library binding, text and screen helpers.

#include "platform/Utils/CAsciiBuffer.h"
#include "platform/Utils/CLibraryLoader.h"
#include "platform/Utils/CRandomNumber.h"
#include "platform/Utils/CStringTokenizer.h"
#include "platform/Utils/CTimer.h"
#include "platform/Utils/CWideBuffer.h"
#include "platform/Utils/CXMLParser.h"
#include "platform/Utils/GamePaths.h"
#include "platform/Utils/Geometry.h"
#include "platform/Utils/LineEndings.h"
#include "platform/Utils/qeString.h"
