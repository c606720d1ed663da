# What both windows draw alike and what every package says of the program, each written once:
# the window's geometry in its own pixels, the colours the page's icons and manifest share with
# its style, and the program's description. CMake hands them on: a header for the desktop window
# (engine/window.h.in), custom properties for the page's style, and @ZARN_...@ in every file it
# configures.

# The client area under the menu bar, and each control's box in it: left, top, width, height.
set(ZARN_CLIENT_SIZE 470 298)
set(ZARN_CONTROL_BOXES
    "txtRes 8 8 97 26"
    "pButtons 8 48 113 177"
    "memRes 136 8 321 273"
    "Button1 8 248 89 33")
# A key of the pad; the step from one key to the next, across and down; the first row's top.
set(ZARN_KEY_SIZE 32 24)
set(ZARN_KEY_STEP 40 36)
set(ZARN_KEYS_TOP 8)
# The faces' pixel sizes: the window's own, and the entry field's and history's fixed face.
set(ZARN_TEXT_SIZES "window 12" "txtRes 19" "memRes 13")

# The page's title bar, and the ground behind the window and its maskable icons.
set(ZARN_TITLE_BAR_COLOUR "#2b5787")
set(ZARN_GROUND_COLOUR "#d8dde3")

# What the program is: in a line for the desktop's menus and software centres, in English and
# Japanese; as the manual page's and the package's one-line description; and as the page's.
set(ZARN_SUMMARY "Find the secret number from hits and blows")
set(ZARN_SUMMARY_JA "ヒットとブローを手がかりに秘密の数を当てる")
set(ZARN_DESCRIPTION "hit-and-blow number guessing game with a Japanese interface")
set(ZARN_PAGE_DESCRIPTION "3 桁から 5 桁の数を、ヒットとブローを手がかりに当てる数当てゲーム")

# The same numbers as the desktop's header and the page's custom properties take them.
block(PROPAGATE ZARN_CLIENT_SIZE_CXX ZARN_KEY_SIZE_CXX ZARN_KEY_STEP_CXX ZARN_WINDOW_PROPERTIES
      ZARN_txtRes_BOX ZARN_pButtons_BOX ZARN_memRes_BOX ZARN_Button1_BOX
      ZARN_window_TEXT ZARN_txtRes_TEXT ZARN_memRes_TEXT)
    list(JOIN ZARN_CLIENT_SIZE ", " ZARN_CLIENT_SIZE_CXX)
    list(JOIN ZARN_KEY_SIZE ", " ZARN_KEY_SIZE_CXX)
    list(JOIN ZARN_KEY_STEP ", " ZARN_KEY_STEP_CXX)
    list(GET ZARN_CLIENT_SIZE 0 width)
    list(GET ZARN_CLIENT_SIZE 1 height)
    list(GET ZARN_KEY_SIZE 0 key_width)
    list(GET ZARN_KEY_SIZE 1 key_height)
    list(GET ZARN_KEY_STEP 0 key_across)
    list(GET ZARN_KEY_STEP 1 key_down)
    string(CONCAT ZARN_WINDOW_PROPERTIES "--client-width: ${width};\n  --client-height: ${height};\n"
        "  --key-width: ${key_width};\n  --key-height: ${key_height};\n"
        "  --key-across: ${key_across};\n  --key-down: ${key_down};\n  --keys-top: ${ZARN_KEYS_TOP};\n")
    foreach(box ${ZARN_CONTROL_BOXES})
        string(REPLACE " " ";" box "${box}")
        list(POP_FRONT box name)
        list(JOIN box ", " ZARN_${name}_BOX)
        list(POP_FRONT box left top width height)
        string(APPEND ZARN_WINDOW_PROPERTIES "  --${name}-left: ${left};\n  --${name}-top: ${top};\n"
            "  --${name}-width: ${width};\n  --${name}-height: ${height};\n")
    endforeach()
    foreach(text ${ZARN_TEXT_SIZES})
        string(REPLACE " " ";" text "${text}")
        list(POP_FRONT text name size)
        set(ZARN_${name}_TEXT ${size})
        string(APPEND ZARN_WINDOW_PROPERTIES "  --${name}-text: ${size};\n")
    endforeach()
    string(APPEND ZARN_WINDOW_PROPERTIES "  --title-bar-colour: ${ZARN_TITLE_BAR_COLOUR};\n"
        "  --ground-colour: ${ZARN_GROUND_COLOUR};\n")
endblock()
