# The release zip, run in script mode by the windows build's `package` target:
#   cmake -Dasi=Sedrin.asi -Dpackaging=DIR -DPROJECT_VERSION=X.Y.Z -Dstage=DIR -Dzip=FILE
#         -P package.cmake
# Stages Sedrin.asi with the player's text files from `packaging`, then zips the stage folder.
# The text files get CR LF line ends, which every Windows editor shows as separate lines, and
# README.txt names the version. SedrinSeats.txt is taken from `packaging` when it is there, and is
# otherwise a sample made only of comments, which adds no seat.

foreach(var asi packaging PROJECT_VERSION stage zip)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "package.cmake needs -D${var}=...")
    endif()
endforeach()

set(seats_sample [[
; Sedrin seat list: models Sedrin offers as seats, or never offers, besides the ones it knows.
; Put this file next to Sedrin.ini, in the game folder.
;
; One model a line: its name (p_chair03x) or its hash (0x1A2B3C4D, or a decimal number).
; A '!' before it (!p_chair03x) keeps that model from ever being offered as a seat.
; Lines starting with ';', '#' or '//' are comments; blank lines are skipped.
;
; p_chair03x
; !0x1A2B3C4D
]])

# stage_text(name text): writes `text` to the stage folder as `name`, with CR LF line ends.
function(stage_text name text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE "${stage}/${name}" "${text}")
endfunction()

file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${stage}")
file(COPY_FILE "${asi}" "${stage}/Sedrin.asi")

file(READ "${packaging}/README.txt.in" readme)
string(CONFIGURE "${readme}" readme @ONLY)
stage_text(README.txt "${readme}")

file(READ "${packaging}/Sedrin.ini" ini)
stage_text(Sedrin.ini "${ini}")

if(EXISTS "${packaging}/SedrinSeats.txt")
    file(READ "${packaging}/SedrinSeats.txt" seats)
else()
    set(seats "${seats_sample}")
endif()
stage_text(SedrinSeats.txt "${seats}")

get_filename_component(zip_dir "${zip}" DIRECTORY)
file(MAKE_DIRECTORY "${zip_dir}")
file(REMOVE "${zip}")
execute_process(
    COMMAND zip -q -X "${zip}" Sedrin.asi Sedrin.ini SedrinSeats.txt README.txt
    WORKING_DIRECTORY "${stage}"
    RESULT_VARIABLE zip_result)
if(NOT zip_result EQUAL 0)
    message(FATAL_ERROR "zip failed (${zip_result}); is zip installed? (tools/install-deps.sh)")
endif()
message(STATUS "built ${zip}")
