# The release zip, run in script mode by the windows build's `package` target:
#   cmake -Dasi=Sedrin.asi -Dpackaging=DIR -DPROJECT_VERSION=X.Y.Z -Dstage=DIR -Dzip=FILE
#         -P package.cmake
# Stages Sedrin.asi with the player's text files from `packaging` (Sedrin.ini, SedrinSeats.txt,
# README.txt and CHANGES.txt), then zips the stage folder. The text files get CR LF line ends,
# which every Windows editor shows as separate lines, and README.txt names the version.

foreach(var asi packaging PROJECT_VERSION stage zip)
    if(NOT DEFINED ${var})
        message(FATAL_ERROR "package.cmake needs -D${var}=...")
    endif()
endforeach()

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

file(READ "${packaging}/SedrinSeats.txt" seats)
stage_text(SedrinSeats.txt "${seats}")

# What each release changed, newest first; its first line names this release.
file(READ "${packaging}/CHANGES.txt" changes)
stage_text(CHANGES.txt "${changes}")

get_filename_component(zip_dir "${zip}" DIRECTORY)
file(MAKE_DIRECTORY "${zip_dir}")
file(REMOVE "${zip}")
execute_process(
    COMMAND zip -q -X "${zip}" Sedrin.asi Sedrin.ini SedrinSeats.txt README.txt CHANGES.txt
    WORKING_DIRECTORY "${stage}"
    RESULT_VARIABLE zip_result)
if(NOT zip_result EQUAL 0)
    message(FATAL_ERROR "zip failed (${zip_result}); is zip installed? (tools/install-deps.sh)")
endif()
message(STATUS "built ${zip}")
