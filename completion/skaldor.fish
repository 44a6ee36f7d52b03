# fish completion for skaldor: its commands, the options not yet given, their values and the units
# a number may end with.

# The output formats, as the program's own help lists them on the line of --format:
# "--format FORMAT   text (the default), csv or json".
function __skaldor_formats
    set -l line ($argv[1] range --help 2>/dev/null | string match -r -- '^ +--format .*')[1]
    set line (string replace -r -- '.*--format FORMAT' '' $line)
    set line (string replace -a -- '(the default)' '' $line)
    string split -n -- ' ' (string replace -a -- ' or ' ' ' (string replace -a -- ',' ' ' $line))
end

# The units the value of an option may end with.
function __skaldor_units
    switch $argv[1]
        case frequency
            printf '%s\n' MHz kHz GHz
        case power
            printf '%s\n' W mW kW dBm dBW
        case sensitivity
            printf '%s\n' uV dBuV dBm
        case height1 height2
            printf '%s\n' ft m
        case gain1 gain2 loss1 loss2
            printf '%s\n' dB
        case range
            printf '%s\n' mi km
    end
end

function __skaldor_complete
    set -l link --frequency --power --sensitivity --height1 --gain1 --loss1 --height2 --gain2 \
        --loss2 --terrain --surface --format --units
    set -l parameters frequency power sensitivity height1 gain1 loss1 height2 gain2 loss2
    set -l words (commandline -opc)
    set -l cur (commandline -ct)
    set -l command
    set -l parameter
    set -l given
    set -l before ''
    for word in $words[2..-1]
        if string match -q -- '--*' $word
            set -a given (string split -m 1 -- '=' $word)[1]
        else if test -z "$command"
            contains -- $word range sweep solve help; and set command $word
        else if test -z "$parameter"; and contains -- $command sweep solve
            and not string match -q -- '--*' $before
            set parameter $word
        end
        set before $word
    end
    set -l prev $words[-1]

    # The value of the option before.
    switch $prev
        case --format
            __skaldor_formats $words[1]
            return
        case --units
            printf '%s\n' imperial metric
            return
        case --terrain
            printf '%s\n' C S R
            return
        case --surface
            printf '%s\n' M A F
            return
        case --input
            echo -
            __fish_complete_path $cur
            return
        case --frequency --power --sensitivity --height1 --gain1 --loss1 --height2 --gain2 \
            --loss2 --from --to --step --range
            # A number: once it is typed, the units it may end with.
            set -l name (string replace -- '--' '' $prev)
            contains -- $name from to step; and set name $parameter
            if string match -qr -- '^[0-9.+-]' $cur
                set -l number (string replace -r -- '[a-zA-Z].*$' '' $cur)
                for unit in (__skaldor_units $name)
                    echo $number$unit
                end
            end
            return
    end

    set -l offered
    switch "$command"
        case ''
            set offered range sweep solve help --help --version
        case help
            test (count $words) -eq 2; and set offered range sweep solve
        case range
            set offered $link --input --help
        case sweep solve
            if test -z "$parameter"; and not string match -q -- '-*' $cur
                printf '%s\n' $parameters
                return
            end
            if test $command = sweep
                set offered --from --to --step --chart $link --help
            else
                set offered --range $link --help
            end
            set -a given --$parameter
    end
    # No option twice.
    for option in $offered
        contains -- $option $given; or echo $option
    end
end

complete -c skaldor -f -a '(__skaldor_complete)'
